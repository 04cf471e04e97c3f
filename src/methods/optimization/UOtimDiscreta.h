// Menu 10.7: every point of a grid of named variables whose ranges are
// formulas, tested against boolean constraints; the points with the largest
// and the smallest objective value are listed with their ties.
#pragma once
#include "methods/optimization/ConstrainedSearch.h"
#include "methods/optimization/SearchWindow.h"
#include <memory>
#include <vector>

class TfrmOtimDiscreta : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmOtimDiscreta(QWidget* parent = nullptr);
    ~TfrmOtimDiscreta() override;

    void VaKeyPress(QChar& key);
    void VaDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                    QPainter* canvas);

protected:
    void BeforeRun() override { search_.reset(); }
    void Search(const std::vector<std::string>& names, const std::function<void()>& lock) override;
    long long PointCount() const override { return search_ ? search_->Count() : 0; }

private:
    std::vector<Extended> x_;
    std::unique_ptr<ExhaustiveSearch> search_;
};
