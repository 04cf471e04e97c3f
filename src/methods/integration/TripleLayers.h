// The triple integrals: one node grid per z layer, each on a page of the
// window's own page control `PageControl1`, made at run time (and asked for
// by the workspace reader through ObtemGrade). TripleIntegralWindow holds
// the layer set of both triple windows: the grids `Grades`, their creation on
// demand, the rebuild for the current axes with the pages' captions and the
// z rule text, and the entry into the page control.
#pragma once
#include "framework/WorkspaceProviders.h"
#include "methods/integration/NodeGridWindow.h"
#include "platform/GridLimits.h"
#include <functional>
#include <vector>

// Shown when the axes ask for more layers or cells than the layers hold.
inline constexpr const char* kLayersFull =
    CapText<"As camadas não comportam mais de 1000 grades nem mais de ", " de células.">;

class TripleIntegralWindow : public NodeGridWindow, public LayerGridProvider {
    Q_OBJECT
public:
    explicit TripleIntegralWindow(QWidget* parent);

    TPageControl* PageControl1 = nullptr;  // the layers' pages (the window's own pages are `PaginasJanela`)
    std::vector<TStringGrid*> Grades;

    // The grid of layer k (k >= 0), creating the missing layers first; null
    // beyond the 1000 layers a window holds.
    TStringGrid* ObtemGrade(int k) override;
    void DefineGrade(int k, TStringGrid* grid);
    void PageControl1Enter();

protected:
    // Brings the layer set to J layers laid out for the axes; `zOfLayer`
    // gives the z of each layer (for its caption). Grids are enabled and
    // sized to the defaults when `enable`.
    void Rebuild(const FourValues& x, const FourValues& y, const FourValues& z,
                    const std::function<Extended(int64_t)>& zOfLayer, bool enable);
    // Refuses axes whose layers would not fit.
    static void RefuseLayers(int64_t NX, int64_t NY, int64_t J);
    // The example axes of a new window, entered once, then every field 0.
    void FillExample();
    // The z multiplier and the in-plane factor of a calculation.
    static Extended IntegralInZ(Extended T, Extended hz, int64_t J, bool trapezoidsOnly);

private:
    void CreateLayers(int k);
    bool entering_ = false;
};
