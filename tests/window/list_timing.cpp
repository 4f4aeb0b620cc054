// Times The List in the real window: View whole file, over The List that the last one filled, and the repaint that
// shows it; and then fifty pages of scrolling. It prints the best of several runs and never fails on a time.
//
//   corvilan-list-timing [--repeat N] [--grab FOLDER] [FILE...]
//
// Without files it makes three lists of 32,767 rows: ASCII, Windows-1252 and UTF-8. A file that is given is taken
// line by line, with its line ends made CR LF and its lines cut to as many as The List holds. The window is
// offscreen unless QT_QPA_PLATFORM says otherwise: offscreen it does not draw the text, so for true times run it under
// an X server, e.g. `QT_QPA_PLATFORM=xcb xvfb-run -a corvilan-list-timing`. With --grab, what The List shows at its
// top and a few pages further down is saved as pictures, to compare two builds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>

#include "shell/the_list.h"
#include "window_driver.h"

using namespace corvilan;

namespace {

struct List {
    std::string name;
    std::string bytes;
};

/// Rows of a frequency list of cited references, as the one encoding or the other spells the names.
std::string madeList(std::string_view umlaut, std::string_view acute, std::string_view chinese) {
    const std::vector<std::string> names = {
        concat("R", umlaut, "ck M"),          "Smith J",  concat("Fern", acute, "ndez A"),
        concat("[", chinese, " Jiang Tong]"), "Brown K",  "Lee S",
        concat("M", umlaut, "ller A"),        "Garcia P",
    };
    std::string bytes;
    for (std::size_t row = 0; row < TheList::capacity; ++row) {
        appendTo(bytes, TheList::capacity - row, '\t', names[row % names.size()], ", ", 1990 + row % 35,
                 ", J INFORMETR, V", row % 19 + 1, ", P", row % 997 + 1, "\r\n");
    }
    return bytes;
}

/// A download's lines with CR LF, at most as many as The List holds.
std::string linesOf(const std::string& bytes) {
    std::string lines;
    std::size_t count = 0;
    for (std::size_t start = 0; start < bytes.size() && count < TheList::capacity; ++count) {
        std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        appendTo(lines, std::string_view(bytes).substr(start, end - start), "\r\n");
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The best of the wall-clock times and of the processor times, which other programs on the machine do not lengthen.
struct Best {
    double wall = std::numeric_limits<double>::max();
    double cpu = std::numeric_limits<double>::max();

    void time(auto action) {
        const double cpuStart = cpuMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        action();
        wall =
            std::min(wall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu = std::min(cpu, cpuMilliseconds() - cpuStart);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setDesktopSettingsAware(false);
    QApplication application(argc, argv);

    int repeat = 5;
    QString grabs;
    std::vector<List> lists;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::stoi(argv[++i]));
        } else if (argument == "--grab" && i + 1 < argc) {
            grabs = argv[++i];
        } else {
            lists.push_back({argument.substr(argument.rfind('/') + 1), linesOf(bytesOf(argument))});
        }
    }
    if (lists.empty()) {
        lists.push_back({"ascii", madeList("o", "a", "Jiang")});
        lists.push_back({"windows-1252", madeList("\xF6", "\xE1", "Jiang")});
        lists.push_back({"utf-8", madeList("\xC3\xB6", "\xC3\xA1", "\xE5\xA7\x9C\xE5\xBD\xA4")});
    }

    std::printf("%-20s %6s %9s %9s %11s %11s %9s\n", "list", "rows", "load ms", "load cpu", "scroll ms", "scroll cpu",
                "in sight");
    for (const List& list : lists) {
        WindowDriver user({{"list.txt", list.bytes}});
        user.pickFile("list.txt");
        auto& view = *user.control<QAbstractItemView>("List1");
        Best load;
        Best scroll;
        for (int run = 0; run < repeat; ++run) {
            load.time([&] {
                user.click("ViewWholeFile");
                view.viewport()->repaint();
            });
            QScrollBar& bar = *view.verticalScrollBar();
            scroll.time([&] {
                for (int page = 1; page <= 50; ++page) {
                    bar.setValue(page * bar.pageStep());
                    view.viewport()->repaint();
                }
            });
        }
        if (!grabs.isEmpty()) {
            for (const int page : {0, 7}) {
                for (const int sideways : {0, 1, 2}) {
                    view.verticalScrollBar()->setValue(page * view.verticalScrollBar()->pageStep());
                    view.horizontalScrollBar()->setValue(sideways * view.horizontalScrollBar()->maximum() / 2);
                    view.grab().save(
                        QString("%1/%2-%3-%4.png").arg(grabs, asQString(list.name)).arg(page).arg(sideways));
                }
            }
        }
        const QSize sight = view.viewport()->size();
        std::printf("%-20s %6d %9.2f %9.2f %11.2f %11.2f %4dx%d\n", list.name.c_str(), view.model()->rowCount(),
                    load.wall, load.cpu, scroll.wall, scroll.cpu, sight.width(), sight.height());
    }
    return 0;
}
