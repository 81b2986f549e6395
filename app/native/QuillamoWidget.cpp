/*
 * Passes the entry's four values in one call, so the bridge needn't know its type.
 */
#include "app/native/QuillamoWidget.h"

#include "app/core/Data_EnglishContent.h"
#include "engine/native/Platform.h"

void QuillamoWidget::SetWord(const Data_EnglishContent& w) {
    engine::Platform::homeWidget().setWordData(w.word, w.phonetic(), w.one_pos(), w.one_definition());
}
