// Porter's suffix stripping for English (1980), with the later rules for "bli" and "logi". Suffixes are matched in
// any letter case and appended in small letters.

#include <span>

#include "normalise/commands.h"

namespace corvilan::normalise {
namespace {

// Suffixes are written in small letters, because porterEndsWith lowers only the word's last letter
// before comparing it with the suffix's. They must not be empty, since their last letter is read.
struct Rule {
    std::string_view suffix, replacement;
};

// The order counts: "ss" stands before "s" and replaces itself, so "caress" keeps its ending while
// "caresses" becomes "caress".
constexpr Rule plurals[] = {{"sses", "ss"}, {"ies", "i"}, {"ss", "ss"}, {"s", ""}};

constexpr Rule restoredEndings[] = {{"at", "ate"}, {"bl", "ble"}, {"iz", "ize"}};

// A longer suffix must precede one that it ends with, such as "ational" before "tional" and
// "ization" before "ation". So "relational" becomes "relate" and not "relation".
constexpr Rule doubleSuffixes[] = {
    {"ational", "ate"}, {"tional", "tion"}, {"enci", "ence"}, {"anci", "ance"}, {"izer", "ize"},
    {"bli", "ble"},     {"alli", "al"},     {"entli", "ent"}, {"eli", "e"},     {"ousli", "ous"},
    {"ization", "ize"}, {"ation", "ate"},   {"ator", "ate"},  {"alism", "al"},  {"iveness", "ive"},
    {"fulness", "ful"}, {"ousness", "ous"}, {"aliti", "al"},  {"iviti", "ive"}, {"biliti", "ble"},
    {"logi", "log"},
};

constexpr Rule derivations[] = {
    {"icate", "ic"}, {"ative", ""}, {"alize", "al"}, {"iciti", "ic"}, {"ical", "ic"}, {"ful", ""}, {"ness", ""},
};

// "ement", "ment" and "ent" must keep this order, since applyFirstMatch stops at the first one
// that fits, even when its stem is refused.
constexpr Rule lastSuffixes[] = {
    {"al", ""},  {"ance", ""},  {"ence", ""}, {"er", ""},  {"ic", ""},  {"able", ""}, {"ible", ""},
    {"ant", ""}, {"ement", ""}, {"ment", ""}, {"ent", ""}, {"ion", ""}, {"ou", ""},   {"ism", ""},
    {"ate", ""}, {"iti", ""},   {"ous", ""},  {"ive", ""}, {"ize", ""},
};

bool isPlainVowel(char c) {
    c = lowerChar(c);
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

enum class Sound { Consonant, Vowel };

/// The word's consonant/vowel pattern at one position. A y is a vowel unless it comes first or after a, e, i, o or u.
Sound porterCvPattern(std::string_view word, std::size_t position) {
    // The y in "sky" is a vowel, those in "yes" and "toy" are consonants.
    const bool vowel = lowerChar(word[position]) == 'y' ? position > 0 && !isPlainVowel(word[position - 1])
                                                        : isPlainVowel(word[position]);
    return vowel ? Sound::Vowel : Sound::Consonant;
}

/// How often a consonant follows a vowel.
int porterMeasure(std::string_view word) {
    int measure = 0;
    // Starting as if after a consonant keeps the word's first consonants from counting. "trouble"
    // gives 1 for the step from "ou" to "bl"; its final e adds nothing.
    Sound before = Sound::Consonant;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Sound sound = porterCvPattern(word, i);
        measure += before == Sound::Vowel && sound == Sound::Consonant;
        before = sound;
    }
    return measure;
}

bool porterContainsVowel(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (porterCvPattern(word, i) == Sound::Vowel) return true;
    }
    return false;
}

/// A suffix is never the whole word.
bool porterEndsWith(std::string_view word, std::string_view suffix) {
    // The strict size test leaves a stem of at least one letter and also makes reading the last
    // letter valid for an empty word.
    return word.size() > suffix.size() && lowerChar(word.back()) == suffix.back() && endsWithText(word, suffix);
}

bool endsWithOneOf(std::string_view word, std::string_view letters) {
    return !word.empty() && letters.find(lowerChar(word.back())) != npos;
}

bool porterDoubleConsonant(std::string_view word) {
    const std::size_t size = word.size();
    return size >= 2 && word[size - 1] == word[size - 2] && porterCvPattern(word, size - 2) == Sound::Consonant;
}

// Whether the word ends in consonant, vowel, consonant, the last not being w, x or y: true for
// "hop", false for "snow". Such short stems get or keep a final e.
bool porterCvc(std::string_view word) {
    const std::size_t size = word.size();
    return size >= 3 && porterCvPattern(word, size - 3) == Sound::Consonant &&
           porterCvPattern(word, size - 2) == Sound::Vowel && porterCvPattern(word, size - 1) == Sound::Consonant &&
           !endsWithOneOf(word, "wxy");
}

// The word must have at least `count` letters, or erase throws because the position wraps round.
// Callers match an ending first.
void porterRemoveLast(std::string& word, std::size_t count) { word.erase(word.size() - count); }

void porterAppend(std::string& word, std::string_view suffix) { word += suffix; }

/// Applies the first rule whose suffix the word ends with, if allows(stem, suffix). No later rule is tried.
template <class Condition>
bool applyFirstMatch(std::string& word, std::span<const Rule> rules, Condition allows) {
    // The word must not be empty here. porterAlgorithm's minimum length sees to that at the start,
    // and porterEndsWith leaves a letter after each removal.
    const char last = lowerChar(word.back());
    for (const auto& [suffix, replacement] : rules) {
        if (suffix.back() != last || !porterEndsWith(word, suffix)) continue;
        // A refusal ends the search. "element" fits "ement", whose stem "el" has measure 1 and is
        // refused in step 4; going on to "ent" would wrongly give "elem".
        if (!allows(dropLast(word, suffix.size()), suffix)) return false;
        porterRemoveLast(word, suffix.size());
        porterAppend(word, replacement);
        return true;
    }
    return false;
}

bool always(std::string_view, std::string_view) { return true; }
bool hasVowel(std::string_view stem, std::string_view) { return porterContainsVowel(stem); }
bool hasSyllable(std::string_view stem, std::string_view) { return porterMeasure(stem) > 0; }

/// What "ed" or "ing" left: "conflat" gets its e back, "hopp" loses a p, "fil" becomes "file".
void repairStem(std::string& word) {
    if (applyFirstMatch(word, restoredEndings, always)) return;
    if (porterDoubleConsonant(word)) {
        // Double l, s and z stay, so "falling" ends as "fall" although "hopping" ends as "hop".
        if (!endsWithOneOf(word, "lsz")) porterRemoveLast(word, 1);
    } else if (porterCvc(word) && porterMeasure(word) == 1) {
        porterAppend(word, "e");
    }
}

void porterStep1(std::string& word) {
    static constexpr Rule eed[] = {{"eed", "ee"}};
    static constexpr Rule participles[] = {{"ed", ""}, {"ing", ""}};
    static constexpr Rule finalY[] = {{"y", "i"}};
    applyFirstMatch(word, plurals, always);
    // "eed" is tested apart, so that a refusal does not fall through to "ed": "feed" stays, where
    // "ed" would leave "fe". "agreed" becomes "agree".
    if (porterEndsWith(word, "eed")) {
        applyFirstMatch(word, eed, hasSyllable);
    } else if (applyFirstMatch(word, participles, hasVowel)) {
        repairStem(word);
    }
    // "happy" becomes "happi", but "sky" stays because "sk" has no vowel. Step 2 relies on this i:
    // "valency" reaches it as "valenci" and becomes "valence".
    applyFirstMatch(word, finalY, hasVowel);
}

void porterStep2(std::string& word) { applyFirstMatch(word, doubleSuffixes, hasSyllable); }

// Works on what step 2 left: "generalization" arrives as "generalize" and becomes "general", which
// step 4 cuts to "gener".
void porterStep3(std::string& word) { applyFirstMatch(word, derivations, hasSyllable); }

void porterStep4(std::string& word) {
    applyFirstMatch(word, lastSuffixes, [](std::string_view stem, std::string_view suffix) {
        // "ion" goes only after s or t: "adoption" becomes "adopt", whose measure is 2.
        return porterMeasure(stem) > 1 && (suffix != "ion" || endsWithOneOf(stem, "st"));
    });
}

void porterStep5(std::string& word) {
    if (porterEndsWith(word, "e")) {
        const std::string_view stem = dropLast(word, 1);
        const int measure = porterMeasure(stem);
        // "probate" loses its e since "probat" has measure 2. With measure 1 the stem's shape
        // decides: "rate" keeps it because "rat" ends like "hop", while "cease" becomes "ceas".
        if (measure > 1 || (measure == 1 && !porterCvc(stem))) porterRemoveLast(word, 1);
    }
    // "controll" has measure 2 and loses an l; "roll" has measure 1 and keeps both.
    if (porterEndsWith(word, "l") && porterDoubleConsonant(word) && porterMeasure(word) > 1) porterRemoveLast(word, 1);
}

}  // namespace

/// Stems the word in place, unless it is very short or too long to be a word.
const std::string& porterAlgorithm(std::string& word) {
    constexpr std::size_t shortest = 3;
    constexpr std::size_t longest = 255;
    if (trim(word).size() < shortest || word.size() > longest) return word;
    porterStep1(word);
    porterStep2(word);
    porterStep3(word);
    porterStep4(word);
    porterStep5(word);
    return word;
}

/// Edit out-files > Word stemmer - English
void StemmerEnglish_Click(Workbench& bench) {
    bench.describe(
        "This procedure stems words in an out-file and puts the result in filename.stm. Thanks to Martin Porter for "
        "the stemming algorithm. Thanks also to the person who translated it into code; the translation gives "
        "identical results for the 23.531 words in a sample file.");
    // Declared outside the callback because the returned view points into it and must still be
    // valid when the callback has ended.
    std::string word;
    const Path output = editRows(bench, bench.currentFile(), bench.derivedPath("stm"),
                                 [&](std::string_view row) -> std::string_view { return porterAlgorithm(word = row); });
    bench.showResult(output, lookAt(output));
}

}  // namespace corvilan::normalise
