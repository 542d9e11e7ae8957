#pragma once
// The game's languages.
namespace orvantis {

enum OVLanguageType : int {
    kOVLanguageNone = 0, // not chosen yet
    kOVLanguageEnglish = 1,
    kOVLanguageChineseSimplified = 2,
    kOVLanguageChineseTraditional = 3,
    kOVLanguageRussian = 4,
    kOVLanguageVietnamese = 5,
    kOVLanguageThai = 6,
    kOVLanguagePortuguese = 7,
    kOVLanguageGerman = 8,
    kOVLanguageIndonesian = 9,
};

} // namespace orvantis
