// The About box: caption, icon, text and OK, and the three ways it ends.

#include "app_fixture.h"
#include "resources/resource.h"
#include "shell/about_dlg.h"
#include "shell/main_frame.h"
#include "support/when_open.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tesu::test {
namespace {

class AboutTest : public AppTest {
protected:
    // The box is opened through a command of the main frame, so each test needs the application
    // running first.
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }
};

TEST_F(AboutTest, ShowsTheIconTheNameAndVersionAndOK) {
    // The first function opens the box, and the checks run in the last one while it is open, on
    // the widget that ActiveModal finds.
    test::WhenOpen(
        [this] { Frame().RunCommand(ID_APP_ABOUT); }, test::ActiveModal,
        [](QWidget* modal) {
            auto* about = qobject_cast<CAboutDlg*>(modal);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->windowTitle(), QStringLiteral("TESU について"));
            EXPECT_EQ(about->TextLabel()->text(), QStringLiteral("TESU、バージョン 1.0"));
            EXPECT_EQ(about->TextLabel()->textFormat(), Qt::PlainText);
            ASSERT_FALSE(about->IconLabel()->pixmap().isNull());
            // A blank or grey picture would pass the check for null, so some colour is asked for
            // too.
            EXPECT_FALSE(about->IconLabel()->pixmap().toImage().allGray());
            EXPECT_EQ(about->OkButton()->text(), QStringLiteral("OK"));
            EXPECT_TRUE(about->OkButton()->isDefault());
            EXPECT_TRUE(about->isModal());
            // Icon left, text right of it, OK at the bottom right.
            const QRect box = about->rect();
            EXPECT_LT(about->IconLabel()->geometry().right(),
                      about->TextLabel()->geometry().left());
            EXPECT_GT(about->OkButton()->geometry().top(), about->TextLabel()->geometry().bottom());
            // The button counts as being on the right when its left edge lies past the middle of
            // the box.
            EXPECT_GT(about->OkButton()->geometry().left(), box.width() / 2);
            EXPECT_TRUE(box.contains(about->OkButton()->geometry()));
            EXPECT_TRUE(box.contains(about->TextLabel()->geometry()));
            // Ends the modal box, so that the command that opened it can return.
            about->close();
        });
}

TEST_F(AboutTest, OKEscAndTheCloseBoxEndIt) {
    const struct {
        const char* name;
        // The functions below capture nothing and so convert to a plain pointer; one that needed a
        // capture would not fit this type.
        void (*end)(CAboutDlg&);
    } ways[] = {
        {"OK", [](CAboutDlg& about) { QTest::mouseClick(about.OkButton(), Qt::LeftButton); }},
        {"Enter", [](CAboutDlg& about) { QTest::keyClick(&about, Qt::Key_Return); }},
        {"Esc", [](CAboutDlg& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
        {"close box", [](CAboutDlg& about) { about.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Set only after RunCommand has returned, so it shows that control came back to the caller
        // and not merely that the window vanished.
        bool ended = false;
        test::WhenOpen(
            [&] {
                Frame().RunCommand(ID_APP_ABOUT);
                ended = true;
            },
            test::ActiveModal,
            [&](QWidget* modal) {
                auto* about = qobject_cast<CAboutDlg*>(modal);
                ASSERT_NE(about, nullptr);
                way.end(*about);
            });
        EXPECT_TRUE(ended);
        // A modal box left over would block the main window and be in the way of the next pass.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
} // namespace tesu::test
