/*
 * Works the whole window as a user would, and checks what it shows and what it leaves in the
 * files. Each test builds its own WindowDriver, so no test needs the files of another. A command
 * runs inside the call that starts it; what has to happen meanwhile is therefore set up
 * beforehand, as a queued box answer or on a timer. Expected rows are compared as shown text but
 * expected files as raw bytes, because a line may be UTF-8 or Windows-1252 and has to keep its own
 * encoding when it is saved.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "commands/registry.h"
#include "common/text.h"
#include "window/screen_text.h"
#include "window_driver.h"

using namespace corvilan;

namespace {

/// As it is downloaded, with bare line feeds. Each paper cites those before it.
constexpr std::string_view threePapers =
    "FN Test\nVR 1.0\n"
    "PT J\nAU Berg, A\n   Holm, B\nSO J TEST\nCR Old Z, 1950, SOME BOOK\nTC 9\nPY 2001\nVL 1\nBP 10\nER\n\n"
    "PT J\nAU Berg, A\n   Holm, B\n   Lund, C\nSO J TEST\nCR Berg A, 2001, J TEST, V1, P10\n"
    "TC 5\nPY 2002\nVL 2\nBP 20\nER\n\n"
    "PT J\nAU Sand, D\n   Berg, A\nSO J TEST\nCR Berg A, 2001, J TEST, V1, P10\n   Berg A, 2002, J TEST, V2, P20\n"
    "TC 1\nPY 2003\nVL 3\nBP 30\nER\n\nEF\n";

/// Rewrites the selected file, makes one file and replaces another, and goes on until it is interrupted.
void writeForEver(Workbench& bench) {
    bench.rewrite(bench.selectedFile()).line("half done");
    bench.write("b.txt").line("half done");
    LineWriter& counts = bench.write("a.cou");
    // The loop has no exit of its own: only an exception out of one of its calls can end it. The
    // test that starts it closes the window to bring that about.
    for (;;) {
        counts.line("1\ta\tb");
        bench.progress([] { return "Working"; });
    }
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before it makes the application object, which is when the platform is
    // chosen. In initTestCase these settings would come too late.
    static void initMain() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        QApplication::setDesktopSettingsAware(false);
    }

public slots:
    // QDesktopServices calls this by its name, so it must be a slot. It must not be a private one,
    // as Qt Test runs those as tests.
    void openOnDesktop(const QUrl& url) { opened_ = url; }

private slots:
    void aMenuCommandAsksAndThenWorks() {
        WindowDriver user({{"Första.TXT", "one\r\n"}});
        user.pickFile("Första.TXT");
        QCOMPARE(user.text("Label1"), "Första.TXT");
        // The typed path ends in a line feed, which must not become part of the file's name, and
        // holds <b>, which must not be taken for markup.
        user.type("DirPath", asQString(user.pathOf("Копия <b>.txt\n")));

        user.answer(QMessageBox::Cancel);
        user.chooseMenuItem("CopyAFile");
        QCOMPARE(user.rows("File1"), QStringList{"Första.TXT"});

        // No answer is queued now, so the box gets its default button and the copy is made. The
        // mark stays on the source file, not on the copy.
        user.chooseMenuItem("CopyAFile");
        QCOMPARE(bytesOf(user.pathOf("Копия <b>.txt")), "one\r\n");
        QCOMPARE(user.markedRows("File1"), QStringList{"Första.TXT"});

        user.pickFile("Копия <b>.txt");
        // The checks run while the box is up. With Qt's automatic text format the <b> in the name
        // could turn the message into rich text, and a wait cursor would tell the user to wait for
        // a box that waits for them.
        user.atBox([](QMessageBox& box) {
            QCOMPARE(box.textFormat(), Qt::PlainText);
            QVERIFY(!QGuiApplication::overrideCursor());
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        user.chooseMenuItem("DeleteFile");
        QCOMPARE(user.messages.last(), "Sure that you want to delete: " + asQString(user.pathOf("Копия <b>.txt?")));
        QCOMPARE(user.rows("File1"), QStringList{"Första.TXT"});
    }

    // Each command works on what an earlier one left, so the order of the steps is part of the
    // test: the download becomes papers.doc, that becomes papers.out, and from there come the
    // frequency list, the pairs, the clusters, the network, the citation links and the indicators.
    void theCentralRoadLeadsFromADownloadToANetworkAndIndicators() {
        WindowDriver user({{"papers.txt", threePapers}});
        const auto prepare = [&](const QString& tag) {
            user.pickFile("papers.doc");
            user.type("Text3", tag);
            user.choose("Combo3", "Any ; separated field");
            // An existing papers.out brings one more box, ahead of the other two. Without this
            // extra Ok each later answer would go to the wrong box.
            if (FileExist("papers.out")) user.answer(QMessageBox::Ok);
            user.answer(QMessageBox::Ok);
            user.answer(QMessageBox::No);  // sort the units of each paper
            user.click("cmdPrepare");
        };
        user.pickFile("papers.txt");
        user.chooseMenuItem("InsertCR");
        user.chooseMenuItem("ConvertWebofScienceII");

        prepare("AU");
        user.choose("Combo1", "Whole string");
        user.click("Check1");
        user.click("Command2");
        // Berg is an author of all three papers and Holm of the first two. Lund and Sand have one
        // each, which makes four rows, and all four are marked next.
        QCOMPARE(user.rows().mid(0, 2), QStringList({"3\tBerg A", "2\tHolm B"}));

        user.markRows({0, 1, 2, 3});
        user.chooseMenuItem("SelectUnits");
        user.pickFile("papers.out");
        user.answer(QMessageBox::No);  // no frequencies in the units
        user.chooseMenuItem("Makepairs");
        // The first paper gives Berg with Holm. The second gives that pair again, and Lund with
        // each of them; the third gives Berg with Sand. That is four different pairs, and Berg
        // with Holm counts 2.
        QCOMPARE(user.rows().size(), 4);
        QCOMPARE(user.rows().first(), "2\tBerg A\tHolm B");

        user.answer(QMessageBox::Ok);
        user.answer(QMessageBox::No);  // no links between clusters
        user.chooseMenuItem("DorrentPartyI");
        QVERIFY(bytesOf("papers.pe2").starts_with("1\tBerg A\r\n"));

        user.chooseMenuItem("MakeNetPajek");
        QCOMPARE(user.rows().mid(0, 3), QStringList({"*Vertices 4", "1 \"Berg A\"", "2 \"Holm B\""}));

        prepare("CD");
        user.chooseMenuItem("MakeLinksNew");
        // The second paper cites the first, and the third cites both, which makes the three links.
        // The book that the first paper cites is none of the papers and gives no link.
        QCOMPARE(user.rows().size(), 3);
        QCOMPARE(user.rows().last(), "3\t2");

        prepare("AU");
        user.type("Text3", "TC");
        user.answer(QMessageBox::Ok);
        user.answer(QMessageBox::No);  // a TAB, not a slash
        user.click("Command1");
        user.type("Text1", "2/3");
        user.chooseMenuItem("SelectColumns");
        user.chooseMenuItem("hindex");
        // Berg's papers are cited 9, 5 and 1 times. Two of them have at least 2 citations but
        // there are no three with at least 3, so the index is 2. Those two have 14 citations
        // together, and all 3 papers have 15.
        QVERIFY(user.rows().contains("2\tBerg A\t14\t15\t3"));
    }

    void everyButtonHasItsCommand() {
        WindowDriver user;
        const auto buttons = user.window().findChildren<QPushButton*>();
        // The count also keeps the loop below from passing with no buttons to look at. A new
        // button needs a new number here and a handler under its object name with _Click added.
        QCOMPARE(buttons.size(), 15);
        for (const QPushButton* button : buttons) {
            QVERIFY2(findHandler(button->objectName().toStdString() + "_Click"), qPrintable(button->objectName()));
        }
    }

    void theChoicesListTheUnitTypesAndFieldKindsAndNoneIsChosen() {
        WindowDriver user;
        const auto itemsOf = [&](std::string_view name) {
            auto* choice = user.control<QComboBox>(name);
            QStringList items;
            for (int i = 0; i < choice->count(); ++i) items += choice->itemText(i);
            return items;
        };
        const QStringList unitTypes = itemsOf("Combo1");
        QCOMPARE(unitTypes.size(), 23);
        QCOMPARE(unitTypes.first(), "Whole string");
        QCOMPARE(unitTypes.last(), "Main and department");
        QVERIFY(!unitTypes.contains("Descriptors"));
        QCOMPARE(itemsOf("Combo3"), QStringList({"0", "CR- Cited reference", "Any ; separated field", "JN- Journal",
                                                 "Blank-separated words(e.g. title)", "Whole field intact"}));
        // Qt makes the first item of a combo box current when the box is filled, so the text is
        // empty only if that choice is taken back afterwards.
        QCOMPARE(user.text("Combo1"), "");
        QCOMPARE(user.text("Combo3"), "");
        QCOMPARE(user.text("Label2"), "Min number");
        QCOMPARE(user.text("Label16"), "Max number");
        QCOMPARE(user.text("Label9"), "Any number");
    }

    void aRunningCommandShowsProgressIgnoresTheUserAndEndsWithTheWindow() {
        WindowDriver user({{"a.txt", "kept\r\n"}, {"b.txt", ""}});
        user.pickFile("a.txt");
        user.click("cmdViewData");
        // The call that starts the command does not return before the command ends. This timer
        // fires when the command lets events through, so these actions reach the window in the
        // middle of its work, where they must have no effect.
        QTimer::singleShot(0, [&] {
            user.click("Command5");
            user.chooseMenuItem("SaveList");
            user.pickFile("b.txt");
            user.type("Text3", "AU");
        });
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            // The window closes only once both the progress text and the wait cursor are there. If
            // either never came, the command would run on and the test would not end.
            if (user.text("Text1") == "Working" && QGuiApplication::overrideCursor()) user.window().close();
        });
        watch.start(1);
        user.window().presenter().forward([](Workbench& bench) { bench.start(writeForEver); });

        QCOMPARE(user.rows(), QStringList{"kept"});
        QCOMPARE(user.markedRows("File1"), QStringList{"a.txt"});
        QCOMPARE(user.text("Text3"), "");
        // The command had begun to rewrite a.txt, to replace b.txt and to make a.cou. After the
        // interruption both files have their old bytes and a.cou does not exist; thelist.txt is
        // missing too, as SaveList was ignored.
        QCOMPARE(bytesOf(user.pathOf("a.txt")), "kept\r\n");
        QCOMPARE(bytesOf(user.pathOf("b.txt")), "");
        QCOMPARE(fileNamesIn(user.pathOf("")), (std::vector<std::string>{"a.txt", "b.txt"}));
    }

    void aLongCommandShowsHowFarEachPhaseIsAndOnlyItsResult() {
        // Each unit is shared by about twenty of the documents, so that every phase of the coupling has work to report.
        std::string rows;
        // A million rows in all. The 40 units of a document lie 509 apart and span less than
        // 50,000, so no document has the same unit twice.
        for (int document = 1; document <= 25'000; ++document) {
            for (int unit = 0; unit < 40; ++unit)
                rows += concat(document, "\tU", (document * 7 + unit * 509) % 50'000, "\r\n");
        }
        WindowDriver user({{"papers.out", rows}});
        user.pickFile("papers.out");
        user.click("cmdViewData");
        const QStringList before = user.rows();

        QStringList boxes;
        bool listShowedWork = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            // The timer fires far more often than the text changes, so a text is kept only when it
            // differs from the last one.
            if (const QString box = user.text("Text1"); boxes.isEmpty() || boxes.last() != box) boxes << box;
            const QStringList shown = user.rows();
            // The rows before the command and those of its result begin with a digit. A first row
            // that begins otherwise is therefore a message about the work, which does not belong
            // in the list.
            listShowedWork |= shown != before && !shown.isEmpty() && !shown.first().front().isDigit();
        });
        watch.start(0);
        user.answer(QMessageBox::Ok);
        user.answer(QMessageBox::No);
        user.chooseMenuItem("SharedFast");
        watch.stop();

        const QRegularExpression phase(
            "^(Started swapping\\.|I did the swapping and now I sort\\.|Now building coupled pairs|"
            "Adding up number of shared units|Sorting descending by number of shared units|"
            "Sorting finished and now writing\\.\\.\\.) (\\d+\\.\\d)%$");
        QMap<QString, double> reached;
        for (const QString& box : boxes) {
            const QRegularExpressionMatch match = phase.match(box);
            if (!match.hasMatch()) continue;
            const double percent = match.captured(2).toDouble();
            // Each phase has its own mark, and value() gives 0 for a phase not met before. So 11.9
            // followed by 12.0 passes, 11.8 after that fails, and the next phase may start low
            // again.
            QVERIFY2(percent <= 100 && percent >= reached.value(match.captured(1)), qPrintable(box));
            reached[match.captured(1)] = percent;
        }
        // A short phase can pass between two ticks, so one phase with a percentage is enough here.
        QVERIFY2(!reached.isEmpty(), qPrintable(boxes.join('\n')));
        QVERIFY(user.text("Text1").startsWith("The coupling doc pairs are made."));
        QVERIFY(!listShowedWork);
        // 14213 times 7 is 99,491, which is 509 short of 100,000. Unit number k of the one
        // document is thus number k + 1 of the other, and 39 of the 40 coincide.
        QVERIFY(user.rows().first().startsWith("39\t"));  // documents 14213 apart share all their units but one
    }

    void closingWhileABoxIsUpEndsTheCommand() {
        WindowDriver user({{"a.txt", ""}});
        user.pickFile("a.txt");
        // The action presses no button, so the box has to end through the closing of the window.
        // That must not count as consent: the file is still there afterwards.
        user.atBox([&](QMessageBox&) { user.window().windowHandle()->close(); });
        user.chooseMenuItem("DeleteFile");
        QVERIFY(!user.window().isVisible());
        QVERIFY(FileExist(user.pathOf("a.txt")));
    }

    void rowsCrossTheClipboardAsLines() {
        WindowDriver user({{"a.cit", "3\tM\xFCller \x80\r\n2\tskipped\r\n\r\n1\t\xC3\xB6\xA0\x81\r\n"}});
        user.pickFile("a.cit");
        user.click("cmdViewData");
        // The rows are clicked out of order but copied in the order of the list: first, third and
        // fourth. The label counts from 1 and follows the last click, on index 2. The empty third
        // row is copied as an empty line.
        user.markRows({3, 0, 2});
        QCOMPARE(user.text("Label15"), "Row no: 3");
        QTest::keySequence(user.control("List1"), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), "3\tMüller €\n\n1\tÃ¶\u00A0\u0081\n");

        user.click("Command5");
        user.click("Command7");
        // The text mixes both kinds of line end and has none after its last line; it still gives
        // three rows. Each is saved with CR LF, and the last one as UTF-8, since Windows-1252 has
        // no such letter.
        QGuiApplication::clipboard()->setText("x\r\ny\nЖ");
        QTest::keySequence(user.control("List1"), QKeySequence::Paste);
        user.chooseMenuItem("SaveList");
        QCOMPARE(bytesOf(user.pathOf("thelist.txt")),
                 "3\tM\xFCller \x80\r\n\r\n1\t\xC3\xB6\xA0\x81\r\nx\r\ny\r\nЖ\r\n");
    }

    void typedTextMeetsTheFilesEncoding() {
        WindowDriver user({{"a.out", "1\tM\xDCLLER\xA0K\r\n2\tMuller K\r\n3\tm\xFCller\xA0k\r\n"}});
        user.pickFile("a.out");
        user.click("cmdViewData");
        // A Qt item view that gets the focus without a current row makes its first row current.
        // The search must still find row 1 first and not begin after it.
        user.control("List1")->setFocus(Qt::TabFocusReason);
        user.type("Text1", "Müller\u00A0K");
        // Upper and lower case match beyond ASCII as well, since DC and FC are the two forms of
        // one letter. The second row has a plain u and a plain space and is passed over.
        for (const char* found : {"Row no: 1", "Row no: 3"}) {
            user.click("Command8");
            QCOMPARE(user.text("Label15"), found);
        }
    }

    void eachLineOfAFileShowsInItsOwnEncoding() {
        // An empty withPaths means that both functions give the same text. They differ where a
        // line mixes encodings: shownText then reads the whole line as Windows-1252, while
        // shownWithPaths still reads the valid UTF-8 sequences in it as such and only the stray
        // bytes singly.
        const struct {
            std::string_view bytes;
            QString text;
            QString withPaths;
        } cases[] = {
            {"\xEF\xBB\xBF"
             "FN Clarivate\r\nR\xC3\xB6ssler M\r\nR\xF6ssler M",
             "FN Clarivate\nRössler M\nRössler M", ""},
            {"[\xE5\xA7\x9C\xE5\xBD\xA4 Jiang Tong]\r\xC3\xB6\xA0\x81", "[姜彤 Jiang Tong]\nÃ¶\u00A0\u0081",
             "[姜彤 Jiang Tong]\nö\u00A0\u0081"},
            {"/home/\xD0\x96/M\xFCller.txt", "/home/Ð–/Müller.txt", "/home/Ж/Müller.txt"},
        };
        for (const auto& [bytes, text, withPaths] : cases) {
            QCOMPARE(shownText(bytes), text);
            QCOMPARE(shownWithPaths(bytes), withPaths.isEmpty() ? text : withPaths);
        }

        WindowDriver user({{"utf8.txt",
                            "\xEF\xBB\xBF"
                            "FN Clarivate\r\nAU M\xC3\xBCller, A\r\n\tM\xC3\xBCller A\t3\r\n"
                            "CR [\xE5\xA7\x9C\xE5\xBD\xA4 Jiang Tong]\r\n"},
                           {"latin.txt", "AU M\xFCller, A\r\nAU \xC3\xB6\xA0\r\n"}});
        user.pickFile("utf8.txt");
        user.click("cmdViewData");
        QCOMPARE(user.rows(), QStringList({"FN Clarivate", "AU Müller, A", "\tMüller A\t3", "CR [姜彤 Jiang Tong]"}));
        user.markRows({1, 3});
        QTest::keySequence(user.control("List1"), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), "AU Müller, A\nCR [姜彤 Jiang Tong]\n");
        // The rows are drawn as well, as reading them from the model does not run the painting of
        // the Chinese characters.
        QVERIFY(!user.control("List1")->grab().isNull());

        user.pickFile("latin.txt");
        user.click("cmdViewData");
        QCOMPARE(user.rows(), QStringList({"AU Müller, A", "AU Ã¶\u00A0"}));
        user.chooseMenuItem("SaveList");
        // The second line begins like UTF-8, but its lone A0 makes it Windows-1252 as a whole.
        // Saving must give back the same bytes and not the UTF-8 form of what was shown.
        QCOMPARE(bytesOf(user.pathOf("thelist.txt")), "AU M\xFCller, A\r\nAU \xC3\xB6\xA0\r\n");
    }

    void aCharacterThatCannotBePrintedTakesThePlacesThatItIsMeasuredBy() {
        // U+3FFFD is wide but unassigned, so it is drawn as a stand-in. What follows it starts two places on, as
        // after a wide character that the toolkit knows.
        WindowDriver user({{"wide.txt", "\xF0\xBF\xBF\xBDx\r\n-\r\n\xE4\xB8\x80x\r\n-\r\nab\r\n"}});
        user.pickFile("wide.txt");
        user.click("cmdViewData");
        QCOMPARE(user.rows(), QStringList({"\U0003FFFDx", "-", "\u4E00x", "-", "ab"}));
        auto* list = user.control<QListView>("List1");
        QCoreApplication::processEvents();  // which lays the rows out
        const QImage shown = list->viewport()->grab().toImage();
        const double pitch = QFontMetricsF(list->font()).horizontalAdvance('0');
        // Cuts the third character place out of a row's picture. With a pitch of 8 the place
        // begins 20 pixels from the cell's left edge, and the cut takes the 6 pixels from 21 on.
        const auto thirdPlace = [&](int row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            const double left = cell.left() + pitch / 2 + 2 * pitch;  // as the rows are painted
            // Inside the place, and clear of the frame of the current row.
            const QRect place(static_cast<int>(std::ceil(left)) + 1, cell.top() + 3,
                              static_cast<int>(std::floor(pitch)) - 2, cell.height() - 6);
            return shown.copy(place);
        };
        QCOMPARE(thirdPlace(0), thirdPlace(2));
        // The last row has two narrow characters, so its third place is blank. This shows that the
        // comparison above matched a drawn x and not two blank cuts.
        QVERIFY(thirdPlace(2) != thirdPlace(4));  // which holds nothing there
    }

    void typedNamesAreFoundInFilesOfEitherEncoding() {
        WindowDriver user({{"mixed.txt", "M\xC3\xB6ller K\r\nSmith A\r\nM\xF6ller K\r\n"},
                           {"utf8.out", "1\tM\xC3\xB6ller K\r\n2\tFern\xC3\xA1ndez J\r\n3\tSmith A\r\n"},
                           {"latin.out", "1\tM\xF6ller K\r\n2\tFern\xE1ndez J\r\n3\tSmith A\r\n"}});
        user.pickFile("mixed.txt");
        user.click("cmdViewData");
        user.type("Text1", "möller");
        // The first row is UTF-8 and the third is Windows-1252, yet one typed name finds both. The
        // third press goes round the end to row 1 again.
        for (const char* found : {"Row no: 1", "Row no: 3", "Row no: 1"}) {
            user.click("Command8");
            QCOMPARE(user.text("Label15"), found);
        }
        user.type("Text1", "müller");
        user.click("Command8");
        QCOMPARE(user.text("Text1"), "Not found: müller (searched rows 1 to 3 of 3)");
        // A search that fails leaves the row where it was.
        QCOMPARE(user.text("Label15"), "Row no: 1");

        for (const char* file : {"utf8.out", "latin.out"}) {
            // The list is emptied first, or the names of the previous round would still be among
            // those looked for.
            user.click("Command5");
            for (const char* name : {"Möller K", "Fernández J"}) {
                user.type("Text1", name);
                user.click("Command3");
            }
            QCOMPARE(user.rows(), QStringList({"Möller K", "Fernández J"}));
            user.pickFile(file);
            user.type("DirPath", asQString(user.pathOf(concat("found-", file))));
            user.answer(QMessageBox::Ok);
            user.answer(QMessageBox::Yes);  // exact match
            user.click("Command4");
            QCOMPARE(user.rows(), QStringList({"1\tMöller K", "2\tFernández J"}));
            // Two of the three rows read are found, which is 67 percent.
            QVERIFY(user.text("Text1").startsWith("Found: 2...when read: 3 67%"));
        }
        // The names were typed, but the rows found keep the bytes of the file that they come from.
        QCOMPARE(bytesOf(user.pathOf("found-latin.out")), "1\tM\xF6ller K\r\n2\tFern\xE1ndez J\r\n");
    }

    void theBrowserFollowsFoldersAndPatterns() {
        WindowDriver user({{"a.txt", ""}, {"b.doc", ""}, {"c.doc", ""}});
        user.type("DirPath", asQString(user.pathOf("Новая")));
        user.chooseMenuItem("NewDirectory");
        user.doubleClickRow("Dir1", "Новая");
        QCOMPARE(user.text("Label1"), asQString(user.pathOf("Новая")));
        QCOMPARE(user.rows("File1"), QStringList{});
        user.chooseMenuItem("RemoveDirectory");
        // Removing the open folder takes the browser back to the one above, which is now the last
        // row of the folder list.
        QCOMPARE(user.rows("Dir1").last(), "My Данные");

        user.pickFile("b.doc");
        user.clickRow("File1", "c.doc", Qt::ShiftModifier);
        QCOMPARE(user.markedRows("File1"), (QStringList{"b.doc", "c.doc"}));
        user.clickRow("List4", "*.doc");
        QCOMPARE(user.rows("File1"), (QStringList{"b.doc", "c.doc"}));
        // Opening a file by a double click also lifts the pattern, so a.txt is listed again, while
        // the mark stays on the file that was clicked.
        user.doubleClickRow("File1", "b.doc");
        QVERIFY(user.control("List4")->isHidden());
        QCOMPARE(user.rows("File1").size(), 3);
        QCOMPARE(user.markedRows("File1"), QStringList{"b.doc"});
    }

    void theCurrentFileIsTheResultOrNoneAfterAMoveAndDeleteDefaultsToCancel() {
        // There will be a sel.out in both folders, and the old one lies in the folder that is
        // open. A command that went by the bare name would take the wrong file.
        WindowDriver user({{"a.out", "1\tSmith J\r\n2\tBerg A\r\n"}, {"sel.out", "old\r\n"}, {"Другая/x.txt", ""}});
        const QString result = asQString(user.pathOf("Другая/sel.out"));
        user.pickFile("a.out");
        user.type("Text1", "Smith");
        user.click("Command3");
        user.type("DirPath", result);
        user.answer(QMessageBox::Ok);
        user.answer(QMessageBox::No);  // a part of the row
        user.click("Command4");
        // The result lies in another folder, so no row of the file list can be marked for it. The
        // label and the commands after this go by its full path instead.
        QCOMPARE(user.markedRows("File1"), QStringList{});
        QCOMPARE(user.text("Label1"), result);
        QCOMPARE(user.rows(), QStringList{"1\tSmith J"});
        user.click("Command5");
        user.click("cmdViewData");
        QCOMPARE(user.rows(), QStringList{"1\tSmith J"});

        user.atBox([](QMessageBox& box) {
            QCOMPARE(box.defaultButton(), box.button(QMessageBox::Cancel));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        user.chooseMenuItem("DeleteFile");
        QCOMPARE(user.messages.last(), "Sure that you want to delete: " + result + "?");
        QVERIFY(FileExist(user.pathOf("Другая/sel.out")));

        user.pickFile("a.out");
        // Moving to another folder drops the selection. Otherwise DeleteFile would still be aimed
        // at a.out, which is no longer in sight.
        user.doubleClickRow("Dir1", "Другая");
        QCOMPARE(user.markedRows("File1"), QStringList{});
        user.messages.clear();
        user.chooseMenuItem("DeleteFile");
        user.click("cmdViewData");
        QCOMPARE(user.messages, (QStringList{"No file is selected.", "No file is selected."}));
        QVERIFY(FileExist(user.pathOf("a.out")));
    }

    void checkBoxesShowTheOutcomeOfTheirRules() {
        WindowDriver user;
        user.click("Check2");
        user.click("Check1");
        // A Qt check box flips by itself when it is clicked, so two clicks on two boxes would
        // leave both on. They are off only if the outcome of the rules is written back to them.
        QCOMPARE(user.control("Check1")->property("checked"), false);
        QCOMPARE(user.control("Check2")->property("checked"), false);
    }

    void helpOpensTheGuideOrTheHelpFileAtTheTopicOfTheControlOrMenuItem() {
        WindowDriver user;
        QDesktopServices::setUrlHandler("file", this, "openOnDesktop");
        QDesktopServices::setUrlHandler("https", this, "openOnDesktop");
        QTest::keyClick(user.control("Text3"), Qt::Key_F1);
        QVERIFY(user.messages.isEmpty());
        QCOMPARE(opened_.fileName(), "guide.md");
        QVERIFY(FileExist(opened_.toLocalFile().toStdString()));

        // Cleared so that the next check cannot pass on the address that F1 left behind.
        opened_.clear();
        user.chooseMenuItem("Help");
        QCOMPARE(opened_.fileName(), "guide.md");
        // The driver's folder lies directly in its home folder, so this path leads to the settings
        // folder set in the environment. The file appears while the window is open and must count
        // from the next request on.
        writeBytes(user.pathOf("../config/corvilan/corvilan.ini"), "help.url = https://example.org/guide\n");
        user.chooseMenuItem("Help");
        QCOMPARE(opened_, QUrl("https://example.org/guide"));
        QTest::keyClick(user.control("Text3"), Qt::Key_F1);
        QCOMPARE(opened_, QUrl("https://example.org/guide"));

        // An empty file will do, as nothing here reads it. Once it exists it goes before the
        // address in the settings, and the fragment names the topic.
        writeBytes(user.pathOf("../data/corvilan/corvilan.hlp"), "");
        QTest::keyClick(user.control("Text3"), Qt::Key_F1);
        QCOMPARE(opened_.fileName(), "corvilan.hlp");
        QCOMPARE(opened_.fragment(), "34");

        auto* item = user.control<QAction>("DorrentPartyI");
        auto* menu = qobject_cast<QMenu*>(item->parent());
        // popup() returns at once, whereas exec() would wait until the menu is closed and the key
        // would never be sent.
        menu->popup({});
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(opened_.fragment(), "21");
        // The handlers belong to the whole process and point at this object, so they are taken
        // back at the end.
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("https");
    }

    void itFitsASmallScreenAndHidesWhatIsHidden() {
        WindowDriver user;
        QVERIFY(QRect(0, 0, 1300, 680).contains(QRect({}, user.window().minimumSizeHint())));
        for (const char* hidden : {"ShowMap", "XMLDIALOG", "ConvertXML"}) {
            // The driver's control() ends the program when a name is not found, so an absence has
            // to be checked on the window itself.
            QVERIFY(!user.window().findChild<QAction*>(hidden));
        }
    }

private:
    // The last address that the window asked the desktop to open.
    QUrl opened_;
};

// The class with Q_OBJECT stands in a source file, so the generated moc code must be included
// after it, or the program does not link.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
