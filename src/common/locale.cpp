/*
 * Builds the ranks by which Windows-1252 characters compare: it lists the characters from first to
 * last and numbers them, and a language only moves some letters within that list.
 */
#include "common/locale.h"

#include <string>

#include "common/encoding.h"
#include "common/text.h"

namespace corvilan {
namespace {

constexpr std::string_view englishAlphabet = "aáàâåäãæbcçdðeéèêëfƒghiíìîïjklmnñoóòôöõøœpqrsšßtþuúùûüvwxyýÿzž";

/// Letters that a language moves to the end of the alphabet.
std::string_view lettersAfterZ(std::string_view language) {
    if (language == "sv" || language == "fi") return "åäæöø";
    if (language == "da" || language == "nb" || language == "nn" || language == "no" || language == "fo") {
        return "æäøöå";
    }
    if (language == "is") return "þæäöøå";
    if (language == "et") return "šzžtuúùûvwõäöüxyýÿ";
    return "";
}

// Both strings are converted first, so that each letter is one byte and can be erased alone. For
// "sv", "å" leaves its place after "â" and follows "ž".
std::string alphabetOf(std::string_view language) {
    const std::string last = windows1252FromUtf8(lettersAfterZ(language));
    std::string alphabet = windows1252FromUtf8(englishAlphabet);
    std::erase_if(alphabet, [&](char letter) { return last.find(letter) != std::string::npos; });
    return alphabet + last;
}

}  // namespace

Locale::Locale(std::string_view language, char decimalSign) : decimalSeparator(decimalSign) {
    const std::string digitsAndLetters = "0123456789" + alphabetOf(language);
    std::string order = "\t";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        // A capital is skipped here and gets its small letter's rank below, so the ranks fit in a
        // byte.
        if (c != '\t' && digitsAndLetters.find(lowerChar(c)) == std::string::npos) order += c;
    }
    std::uint8_t rank = 0;
    for (const char c : order + digitsAndLetters) ranks[codeOf(c)] = ranks[codeOf(upperChar(c))] = ++rank;
}

}  // namespace corvilan
