// QTEST_MAIN for tests whose objects play sound: the application and the
// test object are gone before the process ends past Qt Multimedia's
// teardown, as the program ends (see exitPastAudioTeardown).
#pragma once

#include <QApplication>
#include <QtTest>

#include "sound/qt_cue_player.h"

#define NUMORA_AUDIO_TEST_MAIN(TestObject)            \
    int main(int argc, char** argv) {                 \
        int status = 0;                               \
        {                                             \
            QApplication app(argc, argv);             \
            app.setAttribute(Qt::AA_Use96Dpi, true);  \
            TestObject test;                          \
            QTEST_SET_MAIN_SOURCE_PATH                \
            status = QTest::qExec(&test, argc, argv); \
        }                                             \
        numora::exitPastAudioTeardown(status);        \
    }
