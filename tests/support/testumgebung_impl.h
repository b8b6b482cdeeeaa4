#pragma once

#include <QTest>
#include <QWidget>

template <class T> T *kind(QWidget *eltern, const char *name)
{
    T *w = eltern->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("kein Element namens %s", name);
    return w;
}
