#pragma once
#include <map>
#include <string>

#include "wins/RtpCalculator.h"

namespace Vexo {

// Everything one run of slots-rtp found, for its printed, JSON and HTML forms.
struct RtpRun {
    std::string file;
    std::string convention;
    RtpEstimate estimate;
    std::vector<std::vector<double>> probabilities;
    std::vector<RtpFigures> modes; // in the order they ran
    RtpShares shares;
};

// One self-contained HTML page: strips, tables, win sizes, convergence and row shares, drawn
// as inline SVG (nothing is fetched).
class RtpReport final {
public:
    static std::string Html(const RtpCalculator& calc, const RtpRun& run);
};

} // namespace Vexo
