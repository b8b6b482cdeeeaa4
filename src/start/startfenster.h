#pragma once

// The start window. Its creation runs the first start-up steps (folders,
// help set-up, options); it stays in front while the main windows are built.
// "Weiter" or any close request fades it out while the main window it was
// handed fades in, over 255 steps of 5 ms; the window then deletes itself and FStart
// becomes null. A close request during the fade is ignored: one fade only.

#include <QPointer>
#include <QWidget>

class QPushButton;
class QLabel;

class TFStart : public QWidget
{
    Q_OBJECT
public:
    explicit TFStart(QWidget *eltern = nullptr);
    ~TFStart() override;

    bool InitializationDone() const { return FInitializationDone; }
    void setInitializationDone(bool wert);

    // The window that fades in when the start window fades out.
    void setHauptfenster(QWidget *fenster) { hauptfenster = fenster; }

    void BWeiterClick();

    QLabel *Image1;
    QPushButton *BWeiter;

signals:
    void ausgeblendet(); // the fade has ended

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void FormCreate();
    bool FInitializationDone = false;
    bool blendet = false;
    QPointer<QWidget> hauptfenster;
};

extern TFStart *FStart;

// Help set-up of the start: builds HilfeDatei and reports a missing file.
void HilfeEinrichten();

// True when a debugger is attached to this process.
bool UnterDebugger();
