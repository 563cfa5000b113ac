/*
 * Checks the window that shows a text report, either with marker bytes turned into coloured
 * characters or as a plain conversion log. The byte \xFF is shown as "1", \xFE as "2", \xFD as "3"
 * and \xFC as a point; these bytes never occur in valid UTF-8, so they cannot be mistaken for a
 * part of a letter. Saving writes the shown text and closes the window, while a cancelled save
 * leaves it open.
 */
#include "tagmap/CLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "app/AppHelp.h"
#include "platform/ScriptedHost.h"

namespace vq {
namespace {

// The colour the field paints the character at position in; invalid for the default.
QColor ColourAt(QTextEdit* field, int position) {
    // A cursor's format is that of the character before it.
    QTextCursor after(field->document());
    // For the character at 12 the cursor stands at 13. The last character works too, since the end
    // of the document is a valid cursor position.
    after.setPosition(position + 1);
    const QTextCharFormat format = after.charFormat();
    // A format without a foreground returns a brush whose colour reads as black, so the property
    // is asked first and an invalid colour stands for "none set".
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

TEST(CLogTest, ADataReportShowsTheMarkersAsColouredCharactersAndTheRestInTheDefaultColour) {
    // A multi-byte character first: the colours must still land on the markers.
    const std::vector<std::string> texts = {"Temp\xC3\xA9rature \xFF\xFF\xFC\xFF", " and \xFE", "/\xFD\n"};
    CLog log(texts, TVQLogText::Mode::DataReport);
    EXPECT_EQ(log.windowTitle(), "Unable to download");
    const QString shown = log.Field()->toPlainText();
    EXPECT_EQ(shown, QString::fromUtf8("Température 11.1 and 2/3\n"));
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    // Positions count characters, not bytes: "Température " fills 0 to 11, so "11.1" is at 12 to
    // 15, "2" at 21 and "3" at 23. Counted in the stored bytes, the accented letter would push
    // each of them one further.
    const std::map<int, QColor> coloured = {{12, red}, {13, red},  {14, red},
                                            {15, red}, {21, blue}, {23, green}};
    for (int position = 0; position < shown.size(); ++position) {
        SCOPED_TRACE(position);
        const auto found = coloured.find(position);
        EXPECT_EQ(ColourAt(log.Field(), position), found != coloured.end() ? found->second : QColor());
    }
    log.show();
    test::ProcessEvents();
    test::Screenshot(&log, "CLog-DataReport");
}

TEST(CLogTest, AConversionLogHasItsTitleNoColoursAndTheFixedPitchFont) {
    const std::vector<std::string> texts = {"Tag name \"Old\" changed to \"New\" for address x,5,3,\n",
                                            "Error Tag map entry \"Lost,x,7,2,\" not found in map file\n"};
    CLog log(texts, TVQLogText::Mode::ConversionLog);
    EXPECT_EQ(log.windowTitle(), "Think & Do conversion log");
    // The texts are joined in order with nothing between them; the line breaks are their own.
    EXPECT_EQ(log.Field()->toPlainText().toStdString(), texts[0] + texts[1]);
    EXPECT_TRUE(log.Field()->isReadOnly());
    for (int position = 0; position < 20; ++position) EXPECT_EQ(ColourAt(log.Field(), position), QColor());
    // Courier New is Liberation Mono here, 13 pixels high.
    const QFontInfo font(log.Field()->document()->defaultFont());
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_EQ(font.family(), "Liberation Mono");
    EXPECT_EQ(font.pixelSize(), 13);
    log.show();
    test::ProcessEvents();
    test::ExpectAccessible(&log);
    test::Screenshot(&log, "CLog");
}

// host is declared before scope, which is built from it and must be destroyed first. The one text
// holds a marker, so a saved file shows whether the byte or its shown character was written.
class CLogSaveTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    ScriptedHost host;
    ScopedHost scope{host};
    test::ModalDriver driver;
    const std::vector<std::string> texts = {"Value \xFF\n"};
};

TEST_F(CLogSaveTest, SavingToAChosenFileWritesTheShownTextAndClosesTheWindow) {
    const std::string path = folder.filePath("log.txt").toStdString();
    host.AnswerFile(path);
    CLog log(texts, TVQLogText::Mode::DataReport);
    driver.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "Save log...")); });
    EXPECT_EQ(log.exec(), QDialog::Accepted);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The digit is written, not the byte \xFF, and no heading is put in front.
    EXPECT_EQ(file.readAll(), "Value 1\n");
    ASSERT_EQ(host.FileRequests().size(), 1u);
    EXPECT_TRUE(host.FileRequests()[0].save);
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

TEST_F(CLogSaveTest, ACancelledSaveKeepsTheWindowOpenAndHelpOpensTheProgramsHelp) {
    host.AnswerFileCancel();
    CLog log(texts, TVQLogText::Mode::DataReport);
    driver.Then([](QWidget* modal) {
        EXPECT_TRUE(test::PressButton(modal, "Save log..."));
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(test::PressButton(modal, "Help"));
        EXPECT_TRUE(modal->isVisible());
        // OK must close the window, as neither the cancelled save nor Help did; otherwise exec()
        // would not return.
        EXPECT_TRUE(test::PressButton(modal, "OK"));
    });
    EXPECT_EQ(log.exec(), QDialog::Accepted);
    ASSERT_EQ(host.Helps().size(), 1u);
    EXPECT_EQ(host.Helps()[0].file, AppHelp::File());
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vq
