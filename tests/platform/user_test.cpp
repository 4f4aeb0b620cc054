/*
 * Checks how settings are read from corvilan.ini and how the locale follows the environment. Both
 * are steered through environment variables, which stay changed for the rest of the process, so
 * each test sets those it depends on. The Settings fixture points the XDG folders into a new
 * scratch folder for each test.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include <QUrl>

#include "common/text.h"
#include "platform/settings_file.h"
#include "platform/system_locale.h"
#include "runner/scratch_folder.h"
#include "shell/settings.h"

namespace corvilan {
namespace {

namespace fs = std::filesystem;

class Settings : public testing::Test {
protected:
    Settings() {
        qputenv("XDG_CONFIG_HOME", (home / "config").c_str());
        qputenv("XDG_DATA_HOME", (home / "data").c_str());
    }

    // Declared before file, whose path is built from it.
    const ScratchFolder home;
    const Path file = home / "config/corvilan/corvilan.ini";
    const fs::perms userOnly = fs::perms::owner_read | fs::perms::owner_write;
};

TEST_F(Settings, TheFirstUseMakesAPrivateFileToFillIn) {
    // This first read finds no value but creates the file that the next lines examine.
    EXPECT_EQ(userSetting("google.key"), std::nullopt);
    EXPECT_EQ(fs::status(file).permissions(), userOnly);
    for (const Setting& known : knownSettings()) {
        // The leading line break makes sure that the key starts a line and is not commented out.
        EXPECT_THAT(bytesOf(file), testing::HasSubstr(concat('\n', known.key, " =\n")));
    }
    EXPECT_EQ(userSetting("data-folder"), home / "data/corvilan");
    EXPECT_TRUE(FileExist(QUrl(userSetting("help.url")->c_str()).toLocalFile().toStdString()));
}

TEST_F(Settings, ValuesAreTakenAsWrittenAndKeptPrivate) {
    // Mixes line ends, spaces around a value, a commented key and a last line without a line
    // break. Only the outer spaces may go; commas, %20, quotes and the backslash stay.
    writeBytes(file, "[General]\r\n; map.key = old\r\ngoogle.key =  a,b %20;c=\"d\"\\n \r\ndata-folder=/data/Данные");
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
    EXPECT_EQ(userSetting("google.key"), "a,b %20;c=\"d\"\\n");
    EXPECT_EQ(userSetting("data-folder"), "/data/Данные");
    EXPECT_EQ(userSetting("map.key"), std::nullopt);
    // Reading has to take away the permission added above.
    EXPECT_EQ(fs::status(file).permissions(), userOnly);
}

TEST(UserLocale, EachCategoryFollowsItsOwnVariable) {
    // An empty variable counts as unset. LC_ALL wins over the category's own variable, and that
    // over LANG: in the second row from the end, numbers follow de_DE and sorting follows C.
    const struct {
        const char *all, *collate, *numeric, *lang, *alphabet;
        char decimalSeparator;
    } cases[] = {
        {"", "", "", "", "en", '.'},
        {"", "", "", "sv_SE.UTF-8", "sv", ','},
        {"", "sv_SE.UTF-8", "", "en_GB.UTF-8", "sv", '.'},
        {"", "", "de_DE@euro", "C.UTF-8", "en", ','},
        {"POSIX", "sv_SE", "sv_SE", "sv_SE", "en", '.'},
    };
    for (const auto& given : cases) {
        qputenv("LC_ALL", given.all);
        qputenv("LC_COLLATE", given.collate);
        qputenv("LC_NUMERIC", given.numeric);
        qputenv("LANG", given.lang);
        EXPECT_EQ(userLocale().ranks, Locale(given.alphabet).ranks) << given.lang;
        EXPECT_EQ(userLocale().decimalSeparator, given.decimalSeparator) << given.lang;
    }
}

}  // namespace
}  // namespace corvilan
