/*
 * Brings the bar to the caption list by dropping surplus tabs from the end, renaming the ones that
 * differ and appending the rest.
 */
#include "common/ui/TabCaptions.h"

#include <QStringList>
#include <QTabBar>

namespace torvane::ui {

void setTabCaptions(QTabBar& bar, const QStringList& captions) {
    const bool wasVisible = bar.isVisible();
    bool hidden = false;
    // Hides the bar at the first real change only, and only if it was visible, so an unchanged
    // list never hides it or lays it out again.
    const auto changing = [&] {
        if (wasVisible && !hidden) {
            bar.hide();
            hidden = true;
        }
    };
    while (bar.count() > captions.size()) {
        changing();
        bar.removeTab(bar.count() - 1);
    }
    for (int i = 0; i < captions.size(); ++i) {
        if (i < bar.count()) {
            if (bar.tabText(i) != captions[i]) {
                changing();
                bar.setTabText(i, captions[i]);
            }
        } else {
            changing();
            bar.addTab(captions[i]);
        }
    }
    if (hidden)
        bar.show();
}

} // namespace torvane::ui
