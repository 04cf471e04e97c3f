// Menu 10.8: random points in a box of integer and real variables, tested
// against boolean constraints joined by AND, OR and XOR; the points with the
// largest and the smallest objective value are listed with their ties.
#pragma once
#include "methods/optimization/ConstrainedSearch.h"
#include "methods/optimization/SearchWindow.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TComboBox;
class TGauge;

class TfrmOtimRandom : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmOtimRandom(QWidget* parent = nullptr);
    ~TfrmOtimRandom() override;

    TLabel* Label3 = nullptr;
    TRxCalcEdit* nN = nullptr;
    TCheckBox* CBErro = nullptr;
    TLabel* LErro = nullptr;
    TGauge* ProgressBar1 = nullptr;
    TComboBox* ComboBox2 = nullptr;   // the types of `Va`
    TComboBox* ComboBox1 = nullptr;   // the operators of `Res`

    void VaKeyPress(QChar& key);
    void VaSetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void NomeSetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void VaSelectCell(TStringGrid* grid, int col, int row, bool& canSelect);
    void VaMouseUp();
    void ComboBox2Change();
    void ComboBox2Exit() { ComboBox2Change(); }
    void ResKeyPress(QChar& key);
    void ResSetEditText(TStringGrid* grid, int col, int row, const QString& value);
    void ResSelectCell(TStringGrid* grid, int col, int row, bool& canSelect);
    void ResMouseUp();
    void ComboBox1Change();
    void ComboBox1Exit() { ComboBox1Change(); }

    // The seed of the next runs (tests); without one each run seeds itself
    // from the clock.
    std::optional<uint64_t> Seed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool CheckMoreCounts() override;
    void CountsApplied() override;
    void BeforeRun() override;
    void FirstChecks(int n) override;
    std::vector<int> RequiredColumns() const override { return {1, 2, 3}; }
    void Search(const std::vector<std::string>& names, const std::function<void()>& lock) override;
    long long PointCount() const override { return search_ ? search_->Count() : 0; }
    void RunEnded(bool stopped) override;
    void LockMore(bool locked) override;
    void Checkpoint(long long count) override;
    void ErrorCounted(long long errors) override;

private:
    // The percentage of `nN` that `count` is.
    Extended Percent(long long count) const;
    void ShowTypeCombo(int col, int row);
    void ShowOperatorCombo(int col, int row);
    void PlaceCombo(TComboBox* combo, TStringGrid* grid, int col, int row);

    std::vector<Extended> x_;
    std::vector<RandomVariable> vars_;
    std::unique_ptr<RandomSearch> search_;
    long long target_ = 10'000'000;   // `nN`, read at every pass
    bool placing_ = false;            // a combo box is being set up
};
