#pragma once

// The program information: the start picture with the version, the maker's
// contact block and a link that opens a new e-mail to the service address
// with the product name as subject. The window is built anew on each opening
// and destroyed when it closes; a fixed 400 x 300 without title-bar buttons,
// closed by "Schließen" (or Escape). The link carries the hand cursor as its
// own cursor, so no program-wide cursor is set that could outlive the window.

#include <QWidget>

#include "hilfe_kontexte.h"

class QFrame;
class QLabel;
class QPushButton;

inline constexpr int HilfeKontextInfo = IDH_PROGRAMMINFO;

class TFInfo : public QWidget
{
    Q_OBJECT
public:
    // hauptfenster: the window it is centred on; not its parent.
    explicit TFInfo(QWidget *hauptfenster = nullptr);
    ~TFInfo() override;

    void BitBtn8Click(); // closes the window
    void LMailClick();

    QLabel *Image2 = nullptr;
    QLabel *LVersion = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *LName = nullptr, *LStrasse = nullptr, *LPLZOrt = nullptr, *LMail = nullptr, *LTelefon = nullptr,
           *LFax = nullptr;
    QPushButton *BitBtn8 = nullptr;

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void FormCreate();
    void kontaktBauen();
};

extern TFInfo *FInfo;
