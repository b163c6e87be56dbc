#pragma once

// The discount check's questions as the two discount dialogs and the prompts.

#include "common/Prompts.h"
#include "statement/Discounts.h"
#include "statement/ui/TServDlg.h"
#include "statement/ui/TSpServDlg.h"

namespace torvane {

// The discount check's dialogs as the windows, its messages through the prompts.
class DiscountDialogsUi : public statement::DiscountDialogs {
public:
    DiscountDialogsUi(TServDlg& service, TSpServDlg& special, Prompts& prompts)
        : service_(service)
        , special_(special)
        , prompts_(prompts) {}
    ServiceAnswer askService(const std::array<sjis::Bytes, 4>& choices) override {
        return service_.ask(choices);
    }
    sjis::Bytes askSpecialPercent() override { return special_.ask(); }
    void tell(const std::string& message) override { prompts_.error(message); }

private:
    TServDlg& service_;
    TSpServDlg& special_;
    Prompts& prompts_;
};

} // namespace torvane
