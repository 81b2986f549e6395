/*
 * Writes the widget's word as a small JSON file in app storage, with each successful call
 * replacing the whole file, so it holds one word and no history.
 */
#include "app/native/JsonHomeWidget.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

std::string JsonHomeWidget::path() { return engine::AppPaths::appStorage() + "/widget_word.json"; }

void JsonHomeWidget::setWordData(const std::string& word, const std::string& phonetic,
                                 const std::string& partOfSpeech, const std::string& definition) {
    nlohmann::json j = {{"word", word}, {"phonetic", phonetic}, {"pos", partOfSpeech}, {"definition", definition}};
    // Replace means the text may hold bytes that are not UTF-8 (an old row).
    const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // A failed write is only logged; the caller gets no result to check.
    if (!engine::Files::writeAtomically(path(), text))
        engine::Log::tagged(engine::LogLevel::Warning, "Widget", "Could not write the widget's word to " + path());
}
