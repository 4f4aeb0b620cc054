#pragma once

#include "shell/command.h"

namespace corvilan::normalise {

std::span<const Command> commands();

// address_fields.cpp
void AuthorAddress_Click(Workbench& bench);
void ExtractBrackets_Click(Workbench& bench);
void RemoveRPAU_Click(Workbench& bench);
void CleanAddress_Click(Workbench& bench);

// addresses.cpp
void ConvertAddress_Click(Workbench& bench);
void CityCountryTruncate_Click(Workbench& bench);

// author_names.cpp
void Authorinitial_Click(Workbench& bench);
void UpLowAuthor_Click(Workbench& bench);

// cor_file.cpp
void Standardize_Click(Workbench& bench);
void StadardizeCitedAuthor_Click(Workbench& bench);

// letter_case.cpp
void Capitalfirst_Click(Workbench& bench);
void UpLowCR_Click(Workbench& bench);

// references.cpp
void CitaMagicShow_Click(Workbench& bench);
void CitedDoctype_Click(Workbench& bench);
void ExtractPY_Click(Workbench& bench);
void RemoveDOI_Click(Workbench& bench);

// scopus.cpp
void ScopusExtract_Click(Workbench& bench);
void ExtractyearfromScopus_Click(Workbench& bench);
void ScopusAuthorsYears_Click(Workbench& bench);
void ScopusAllParts_Click(Workbench& bench);

// similar_units.cpp
void Levenshtein_Click(Workbench& bench);

// stemmer.cpp
void StemmerEnglish_Click(Workbench& bench);

/// Stems an English word in place and returns it. The whole text is the word; a very short or very long one stays.
const std::string& porterAlgorithm(std::string& word);

// swedish_addresses.cpp
void MainCitPostnr_Click(Workbench& bench);

// utf8_repair.cpp
void UTFtoAsccii_Click(Workbench& bench);

}  // namespace corvilan::normalise
