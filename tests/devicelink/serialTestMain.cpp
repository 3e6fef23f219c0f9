#include <gtest/gtest.h>

#include <QCoreApplication>

// The transfer threads call their view through the event loop of the thread
// that made them, so the tests need an application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
