#pragma once
#include <array>
#include <string>

#include "app/core/RunState.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
class Label;
class Toggle;
}  // namespace engine::ui
class AutoPlayScript;
class ScrollCardScript;

// Reports still allowed in this run of the app.
struct WordReportBudget : engine::Service {
    int num_of_report = 20;
    static WordReportBudget& get() { return runState<WordReportBudget>(); }
};

// The word detail page ("worddetail"): the pager of word cards over the
// opener's list, the peek button, and the form that reports an error in the
// word on screen.
class WordDetailNewScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_WordDetail_New";
    static inline WordDetailNewScript* me = nullptr;
    static constexpr const char* category[10] = {"中文定義", "音標",     "詞性",     "單字發音", "動詞三態",
                                                 "例句/翻譯", "例句發音", "中義音檔", "中句音檔", "其他"};

    static engine::Node* build(engine::Node* parent);

    void CloseWindowCallBack();
    void ReportDo(const std::string& category);
    void CheckReportToggle();
    void HideTop(bool isHide);
    // The text sent for category `index` under the current settings.
    static std::string CategoryText(int index);

    ScrollCardScript* scrollCardScript = nullptr;
    AutoPlayScript* autoPlayScript = nullptr;
    bool isClosingReport = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    std::string typeName() const override { return "WordDetailNewScript"; }

private:
    void openReport();
    void cancelReport();
    void closeReport();
    void toggleChanged(bool on);
    void send();

    bool calledBack_ = false;
    engine::ui::Button* closeButton_ = nullptr;
    engine::Node* topUIParent = nullptr;
    engine::Node* SureToReportGO = nullptr;
    engine::ui::CanvasGroup* SureToReportCG = nullptr;
    std::array<engine::ui::Toggle*, 10> RealReportToggle{};
    engine::Node* GO_ToggleFake_Phonetic = nullptr;
    engine::Node* GO_ToggleFake_Part = nullptr;
    engine::Node* GO_ToggleFake_VerbStatus = nullptr;
    engine::Node* RectTrans_SureToReportBG = nullptr;
    engine::Node* GO_SureToReportSendItems = nullptr;
    engine::ui::CanvasGroup* CG_SureToReportSendItems = nullptr;
    engine::ui::InputField* AdvancedInputField_description = nullptr;
    engine::ui::CanvasGroup* reportSignCG = nullptr;
    engine::ui::Label* reportSignText = nullptr;
};
