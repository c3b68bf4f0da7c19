#pragma once
// Start of every GUI test binary: the real application object on the offscreen
// platform, with a private runtime folder so that Qt stays quiet.

#include "cleanup.h"
#include "platform/forms/application.h"

#include <QTemporaryDir>
#include <QTest>

namespace guitest {

// Prepares the environment; call before the application object exists.
void prepareEnvironment();

} // namespace guitest

#define DUOMIRA_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        guitest::prepareEnvironment();                                                             \
        platform::Application app(argc, argv);                                                     \
        app.setTitle(QStringLiteral("Duomira"));                                                   \
        TestClass tc;                                                                              \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
