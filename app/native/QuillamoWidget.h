#pragma once

class Data_EnglishContent;

// The home-screen widget's word: the word, its phonetic, its first part of
// speech and its first definition, handed to the platform's widget bridge.
struct QuillamoWidget {
    static void SetWord(const Data_EnglishContent& word);
};
