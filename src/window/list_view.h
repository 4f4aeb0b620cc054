#pragma once

#include <cstdint>

#include "window/presenter.h"
#include "window/row_view.h"

namespace corvilan {

/// The List (List1), with its TAB-separated columns lined up and ruled.
class ListView : public RowView {
public:
    explicit ListView(Presenter& presenter);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Painter;

    void showList();
    void forwardMarks();

    Presenter& presenter_;
    const TheList& list_;
    Painter* painter_;
    std::uint64_t shownRevision_ = 0;
    std::uint64_t shownGeneration_ = 0;
};

}  // namespace corvilan
