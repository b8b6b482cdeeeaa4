#pragma once

// A test whose data folder is a fresh temporary folder, with the settings
// file of the program forgotten before and after each case.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/ordner.h"
#include "files/einstellungen.h"

class TDatenordnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        DatenPfad = ordner.path() + QLatin1Char('/');
        Einstellungen::verwerfen();
    }
    void TearDown() override
    {
        Einstellungen::verwerfen();
        DatenPfad.clear();
    }
    QTemporaryDir ordner;
};
