/*
 * Derives the program's Locale from the environment and writes dates in a locale's style, with Qt
 * supplying the data. Names pass through qtLocale, so they all get the same fallback.
 */
#include "platform/system_locale.h"

#include <QDateTime>
#include <QLocale>

#include "common/encoding.h"

namespace corvilan {
namespace {

QLocale qtLocale(const std::string& name) {
    const QLocale locale(QString::fromStdString(name));
    // Qt also gives its C locale for a name it does not know, so such a name ends up as American
    // English too.
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

}  // namespace

Locale localeNamed(const std::string& name) {
    const QLocale locale = qtLocale(name);
    return Locale(locale.name().section('_', 0, 0).toStdString(), locale.decimalPoint() == "," ? ',' : '.');
}

std::string userLocaleName(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        // A variable that is set but empty is passed over.
        if (!qEnvironmentVariableIsEmpty(variable)) return qgetenv(variable).toStdString();
    }
    return "C";
}

Locale userLocale() {
    Locale locale = localeNamed(userLocaleName("LC_COLLATE"));
    // The two may differ: Swedish for LC_COLLATE and American English for LC_NUMERIC give the
    // Swedish alphabet with a decimal point.
    locale.decimalSeparator = localeNamed(userLocaleName("LC_NUMERIC")).decimalSeparator;
    return locale;
}

std::string shortDateAndTime(std::time_t time, const std::string& localeName) {
    const QString text = qtLocale(localeName).toString(QDateTime::fromSecsSinceEpoch(time), QLocale::ShortFormat);
    // Some locales put a narrow no-break space in the time. simplified makes it a plain one, since
    // Windows-1252 lacks that character.
    return windows1252FromUtf8(text.simplified().toStdString());
}

}  // namespace corvilan
