/*
 * Declares the classifying commands and the function that lists them. Each command takes the
 * Workbench, through which it asks its questions and opens its files, and returns nothing, so its
 * results are files and the text it leaves on the bench. A new command needs both a declaration
 * here and an entry in the table.
 */
#pragma once

#include "shell/command.h"

namespace corvilan::classify {

std::span<const Command> commands();

// exact.cpp
void AddClass_Click(Workbench& bench);
void AddPairFile_Click(Workbench& bench);
void BinSearch_Click(Workbench& bench);
void MultiClassify(Workbench& bench);

// substrings.cpp
void AddClassSubstring_Click(Workbench& bench);
void AddSubstart_Click(Workbench& bench);
void SearchStringString_Click(Workbench& bench);

// code_words.cpp
void SubsubstringMatch_Click(Workbench& bench);
void Codewordsearch_Click(Workbench& bench);

// near_matches.cpp
void AddLevenshtein_Click(Workbench& bench);

// abbreviations.cpp
void MatchAbbrFull_Click(Workbench& bench);
void MatchWordsInTitle_Click(Workbench& bench);
void CompareSimilarStrings_Click(Workbench& bench);

// join.cpp
void AddTwoOut_Click(Workbench& bench);

// labels.cpp
void AddDataToLink_Click(Workbench& bench);
void AddLabDocPair_Click(Workbench& bench);
void MorePairs_Click(Workbench& bench);

}  // namespace corvilan::classify
