/*
 * Turns the findings of one calculator run into the text of an HTML page by appending to a single
 * string stream. Html writes the page from top to bottom and hands that stream to the chart
 * helpers, each of which appends one complete svg element; Convergence appends nothing when it has
 * no points. Names, strips and pay rows come from the calculator's machine, the numbers from the
 * run, and the code here adds only layout and scaling. Text taken from either goes through Esc and
 * fractional table figures through F. The first pass over the modes must come before the charts,
 * because it finds the exact RTP that Convergence draws as a reference line.
 */
#include "RtpReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace Vexo {

namespace {

// Each input character is looked at once, so the ampersand of an entity just written is not
// escaped again. Multi-byte UTF-8 characters pass through unchanged, since none of their bytes
// equals one of the four cases. The apostrophe also passes unchanged, so an attribute holding such
// text has to use double quotes.
std::string Esc(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// NaN marks a figure that a mode does not have and shows as a dash, so callers can pass such
// fields without testing them first. Otherwise the value is rounded to the given decimals:
// F(95.126, 2) gives 95.13.
std::string F(double v, int decimals) {
    if (std::isnan(v)) return "–";
    if (std::isinf(v)) return "∞";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The first `count` characters of a UTF-8 text.
std::string Utf8Prefix(const std::string& s, int count) {
    // A character is its first byte plus the continuation bytes (10xxxxxx) after it, so the cut
    // never splits one. With "é7x" and a count of 2, end goes to 2 past the two bytes of "é", then
    // to 3, and "é7" is returned. A text shorter than count comes back whole.
    size_t end = 0;
    for (int c = 0; c < count && end < s.size(); ++c) {
        ++end;
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    }
    return s.substr(0, end);
}

// A colour per symbol, spread around the hue circle.
std::string SymbolColor(int id, int count) {
    // Symbol 3 of 12 gets hue 90. The lower bound of 1 keeps a count of zero from dividing by
    // zero.
    const double h = 360.0 * id / std::max(1, count);
    char buf[48];
    std::snprintf(buf, sizeof buf, "hsl(%.0f,65%%,72%%)", h);
    return buf;
}

// Draws one row per reel and one cell per stop. Rows are 24 units apart (cell + 6), and the
// longest strip sets the width: 32 stops give 64 + 32 * 18 + 10 = 650. Shorter strips just end
// earlier. m.strips must hold at least ReelsCount() entries, as it is indexed by reel.
void Strips(std::ostringstream& o, const RtpMachine& m) {
    const int cell = 18, labelW = 64;
    size_t longest = 0;
    for (const auto& s : m.strips) longest = std::max(longest, s.size());
    const int w = labelW + static_cast<int>(longest) * cell + 10;
    const int h = m.ReelsCount() * (cell + 6) + 10;
    o << "<svg width=\"" << w << "\" height=\"" << h << "\" role=\"img\" aria-label=\"strips\">";
    for (int r = 0; r < m.ReelsCount(); ++r) {
        const int y = 5 + r * (cell + 6);
        o << "<text x=\"0\" y=\"" << y + 13 << "\" font-size=\"12\">reel #" << r + 1 << "</text>";
        const auto& strip = m.strips[static_cast<size_t>(r)];
        for (size_t i = 0; i < strip.size(); ++i) {
            const int id = strip[i];
            // A symbol id beyond the name list is shown as its number, so the cell still gets a
            // label and a tooltip.
            const std::string name = id < static_cast<int>(m.symbolNames.size()) ? m.symbolNames[static_cast<size_t>(id)] : std::to_string(id);
            // An emoji glyph fits the cell; a text glyph or none shows the name's start.
            const std::string glyph = id < static_cast<int>(m.symbolGlyphs.size()) ? m.symbolGlyphs[static_cast<size_t>(id)] : "";
            // In UTF-8 a byte of 0xE2 or more can only begin a character from U+2000 up, because
            // continuation bytes end at 0xBF. Latin, Greek and Cyrillic glyphs therefore count as
            // text and fall back to two characters of the name, while a glyph with any higher
            // character is drawn whole and larger.
            const bool emoji = std::any_of(glyph.begin(), glyph.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xE2; });
            const std::string shown = emoji ? glyph : Utf8Prefix(name, 2);
            // The title element gives the full name as a tooltip, since the cell has room for only
            // a glyph or two letters. Stops are numbered from 0 there, while the reel labels start
            // at 1.
            o << "<g><title>" << Esc(name) << " (stop " << i << ")</title><rect x=\"" << labelW + static_cast<int>(i) * cell << "\" y=\"" << y
              << "\" width=\"" << cell - 1 << "\" height=\"" << cell << "\" fill=\"" << SymbolColor(id, m.SymbolsCount())
              << "\"/><text x=\"" << labelW + static_cast<int>(i) * cell + cell / 2 << "\" y=\"" << y + 13
              << "\" font-size=\"" << (emoji ? 13 : 10) << "\" text-anchor=\"middle\">" << Esc(shown) << "</text></g>";
        }
    }
    o << "</svg>";
}

// Bin 0 holds the spins without a win and is drawn grey; bin b above it starts at
// RtpTally::kBinEdges[b]. The distribution must not have more bins than that table has edges, and
// the caller passes only a non-empty one, as the bar width divides by n.
void Distribution(std::ostringstream& o, const RtpFigures& f) {
    // Bars on a log scale of the share of spins, from 1e-9 up to 1.
    const int w = 640, h = 260, left = 60, bottom = 40, top = 10;
    const int n = static_cast<int>(f.distribution.size());
    const double lo = -9;
    const int plotH = h - bottom - top;
    const double bw = static_cast<double>(w - left - 10) / n;
    o << "<svg width=\"" << w << "\" height=\"" << h << "\" role=\"img\" aria-label=\"win sizes\">";
    // Grid lines stand at 1, 1e-3, 1e-6 and 1e-9, which are the exponents 0, -3, -6 and -9 on the
    // same scale as the bars.
    for (int d = 0; d >= lo; d -= 3) {
        const double y = top + plotH * (static_cast<double>(-d) / -lo);
        o << "<line x1=\"" << left << "\" x2=\"" << w - 10 << "\" y1=\"" << y << "\" y2=\"" << y
          << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\"" << y + 4
          << "\" font-size=\"11\" text-anchor=\"end\">1e" << d << "</text>";
    }
    for (int b = 0; b < n; ++b) {
        const double share = f.distribution[static_cast<size_t>(b)];
        // The logarithm of zero is minus infinity, so an empty bin is put at the bottom of the
        // scale, as is any share below 1e-9. Its bar then has height 0.
        const double lg = share > 0 ? std::max(lo, std::log10(share)) : lo;
        // A share of 0.001 has lg = -3, so y = 10 + 210 * 3 / 9 = 80 and the bar reaches from
        // there down to 220, a height of 140. SVG's y grows downwards, which is why larger shares
        // get a smaller y.
        const double y = top + plotH * (-lg / -lo);
        const double x = left + b * bw;
        const double edge = RtpTally::kBinEdges[static_cast<size_t>(b)];
        const std::string label = b == 0 ? "0" : "≥" + F(edge, edge < 1 ? 1 : 0);
        o << "<g><title>" << (b == 0 ? std::string("no win") : label + " total bets") << ": " << F(100.0 * share, 6)
          << " % of spins</title><rect x=\"" << x + 2 << "\" y=\"" << y << "\" width=\"" << bw - 4 << "\" height=\""
          << top + plotH - y << "\" fill=\"" << (b == 0 ? "#9e9e9e" : "#3f7fbf") << "\"/></g>";
        // The first winning bin is marked >0 on the axis instead of by its lower edge; the tooltip
        // keeps the edge.
        o << "<text x=\"" << x + bw / 2 << "\" y=\"" << h - bottom + 16 << "\" font-size=\"10\" text-anchor=\"middle\">"
          << Esc(b == 1 ? ">0" : label) << "</text>";
    }
    o << "<text x=\"" << left + (w - left) / 2 << "\" y=\"" << h - 6
      << "\" font-size=\"11\" text-anchor=\"middle\">win, in total bets (share of spins, log scale)</text></svg>";
}

// Draws the running RTP with its confidence band, and a dashed line for the exact RTP unless that
// is NaN. The points must be in rising order of spins and start above zero, since the first and
// last set the logarithmic x axis.
void Convergence(std::ostringstream& o, const RtpFigures& f, double exact) {
    const auto& pts = f.convergence;
    if (pts.empty()) return;
    const int w = 640, h = 280, left = 60, bottom = 40, top = 10, right = 10;
    double lo = 1e300, hi = -1e300;
    for (const auto& p : pts) {
        lo = std::min(lo, p.low);
        hi = std::max(hi, p.high);
    }
    // The exact value widens the range when it lies outside the band, so its line stays within the
    // plot.
    if (!std::isnan(exact)) {
        lo = std::min(lo, exact);
        hi = std::max(hi, exact);
    }
    // Keep the early, wide band from flattening the rest.
    const double spread = std::max(hi - lo, 0.5);
    const double x0 = std::log10(static_cast<double>(pts.front().spins));
    // Spanning at least one decade keeps X from dividing by zero when there is a single point.
    const double x1 = std::max(x0 + 1, std::log10(static_cast<double>(pts.back().spins)));
    // With points from 1,000 to 1,000,000 spins, x0 is 3 and x1 is 6, so 10,000 spins land at 60 +
    // 570 * 1 / 3 = 250.
    auto X = [&](double spins) { return left + (w - left - right) * (std::log10(spins) - x0) / (x1 - x0); };
    // The lowest value sits at y = 240 and lo + spread at y = 10. The spread is at least 0.5
    // percentage points, so a range of 95.9 to 96.1 fills only the lower two fifths of the plot,
    // and equal values do not divide by zero.
    auto Y = [&](double v) { return top + (h - top - bottom) * (1.0 - (v - lo) / spread); };
    o << "<svg width=\"" << w << "\" height=\"" << h << "\" role=\"img\" aria-label=\"convergence\">";
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + spread * k / 4;
        o << "<line x1=\"" << left << "\" x2=\"" << w - right << "\" y1=\"" << Y(v) << "\" y2=\"" << Y(v)
          << "\" stroke=\"#eee\"/><text x=\"" << left - 6 << "\" y=\"" << Y(v) + 4 << "\" font-size=\"11\" text-anchor=\"end\">"
          << F(v, 2) << "</text>";
    }
    // The band is one closed outline: the upper bounds from left to right, then the lower bounds
    // back from right to left, closed by Z. Adding the lower bounds in forward order would make
    // the outline cross itself.
    std::string band = "M", line = "M";
    for (size_t i = 0; i < pts.size(); ++i) {
        band += (i ? " L" : "") + F(X(static_cast<double>(pts[i].spins)), 1) + "," + F(Y(pts[i].high), 1);
        line += (i ? " L" : "") + F(X(static_cast<double>(pts[i].spins)), 1) + "," + F(Y(pts[i].rtp), 1);
    }
    // The index is tested before it is decremented, so the loop reaches 0 and stops without the
    // unsigned value wrapping round.
    for (size_t i = pts.size(); i-- > 0;) band += " L" + F(X(static_cast<double>(pts[i].spins)), 1) + "," + F(Y(pts[i].low), 1);
    o << "<path d=\"" << band << " Z\" fill=\"#bcd4ee\" stroke=\"none\"/>";
    o << "<path d=\"" << line << "\" fill=\"none\" stroke=\"#1f4e8c\" stroke-width=\"2\"/>";
    if (!std::isnan(exact))
        o << "<line x1=\"" << left << "\" x2=\"" << w - right << "\" y1=\"" << Y(exact) << "\" y2=\"" << Y(exact)
          << "\" stroke=\"#c62828\" stroke-dasharray=\"5,4\"/><text x=\"" << w - right << "\" y=\"" << Y(exact) - 4
          << "\" font-size=\"11\" text-anchor=\"end\" fill=\"#c62828\">exact " << F(exact, 3) << " %</text>";
    // Labels are put on whole powers of ten only: a first point at 2,000 spins (x0 about 3.3) gets
    // its first label at 1e4.
    for (double d = std::ceil(x0); d <= x1; d += 1)
        o << "<text x=\"" << X(std::pow(10.0, d)) << "\" y=\"" << h - bottom + 16 << "\" font-size=\"11\" text-anchor=\"middle\">1e"
          << static_cast<int>(d) << "</text>";
    o << "<text x=\"" << left + (w - left) / 2 << "\" y=\"" << h - 6
      << "\" font-size=\"11\" text-anchor=\"middle\">paid spins (log scale); band: 99 % confidence</text></svg>";
}

std::string RowName(const std::vector<std::string>& names, const PayLine& row, int reels) {
    std::string name;
    for (const auto& n : row.Names(names, reels)) name += (name.empty() ? "" : " ") + n;
    std::string amounts = std::to_string(row.pay);
    if (row.freeSpins > 0) amounts += (row.pay > 0 ? ", " : "") + std::to_string(row.freeSpins) + " free spins";
    return name + " (" + amounts + ")";
}

// First turns the shares into named bars, then draws them against the largest one, in the order
// the calculator gave them.
void RowShares(std::ostringstream& o, const RtpMachine& m, const RtpShares& shares) {
    std::vector<std::pair<std::string, double>> bars;
    for (const RtpShare& s : shares.parts) {
        switch (s.kind) {
        case RtpShare::Kind::Line: {
            // What a line share's row indexes depends on the machine: m.search.payTable when
            // fullRowOrigin is empty, m.payTable otherwise. Reading the other table would put
            // wrong names on the bars.
            const auto& rows = m.fullRowOrigin.empty() ? m.search.payTable : m.payTable;
            if (s.row < static_cast<int>(rows.size())) bars.push_back({RowName(m.symbolNames, rows[static_cast<size_t>(s.row)], m.ReelsCount()), s.percent});
            break;
        }
        case RtpShare::Kind::Scatter: {
            const ScatterPay& sp = m.search.scatterPayTable[static_cast<size_t>(s.row)];
            bars.push_back({std::to_string(sp.scattersCount) + " scatters (" + std::to_string(sp.pay) + ")", s.percent});
            break;
        }
        case RtpShare::Kind::FreeSpins: bars.push_back({"free spins, retriggers included", s.percent}); break;
        }
    }
    double top = 0;
    for (const auto& b : bars) top = std::max(top, b.second);
    const int rowH = 18, left = 300, w = 760;
    o << "<svg width=\"" << w << "\" height=\"" << bars.size() * rowH + 10 << "\" role=\"img\" aria-label=\"row shares\">";
    for (size_t i = 0; i < bars.size(); ++i) {
        // The largest share gets 760 - 300 - 90 = 370 units and the others are in proportion, so
        // shares of 40 and 10 give 370 and 92.5. The 90 units on the right leave room for the
        // percentage.
        const double bar = top > 0 ? (w - left - 90) * bars[i].second / top : 0;
        const size_t y = 5 + i * rowH;
        // Only a free-spins share that comes last in parts is drawn green. That kind always adds a
        // bar, so when it is the last part the last bar is its own; moved elsewhere it would take
        // the colour of the pay rows.
        const bool feature = i + 1 == bars.size() && shares.parts.back().kind == RtpShare::Kind::FreeSpins;
        o << "<text x=\"" << left - 6 << "\" y=\"" << y + 12 << "\" font-size=\"11\" text-anchor=\"end\">" << Esc(bars[i].first)
          << "</text><rect x=\"" << left << "\" y=\"" << y + 2 << "\" width=\"" << bar << "\" height=\"" << rowH - 5
          << "\" fill=\"" << (feature ? "#43a047" : "#e0a030") << "\"/><text x=\"" << left + bar + 4 << "\" y=\"" << y + 12
          << "\" font-size=\"11\">" << F(bars[i].second, 3) << " %</text>";
    }
    o << "</svg>";
}

} // namespace

// Builds the whole page in memory and returns it; writing it to a file is left to the caller.
std::string RtpReport::Html(const RtpCalculator& calc, const RtpRun& run) {
    const RtpMachine& m = calc.machine();
    std::ostringstream o;
    o << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << Esc(m.name)
      << " — payout report</title><style>"
         "body{font-family:DejaVu Sans,Arial,sans-serif;margin:24px;color:#222;max-width:1100px}"
         "h1{margin-bottom:4px}h2{margin-top:32px;border-bottom:1px solid #ccc}"
         "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ddd;padding:3px 8px;text-align:right}"
         "th{background:#f3f3f3}td:first-child,th:first-child{text-align:left}.note{color:#555;font-size:13px}"
         ".big{font-size:28px;font-weight:bold;color:#1f4e8c}</style></head><body>";
    const RtpFigures* best = nullptr;
    double exact = RtpFigures::kNone;
    for (const RtpFigures& f : run.modes) {
        if (f.mode == "exact" && f.available) exact = f.rtp;
        // The headline takes the first available mode, and an available exact mode replaces it
        // wherever it stands. With no available mode best stays null and the headline is left out.
        if (f.available && (!best || f.mode == "exact")) best = &f;
    }
    o << "<h1>" << Esc(m.name) << "</h1><div class=\"note\">" << Esc(run.file) << " · " << m.ReelsCount() << " reels · "
      << m.LinesCount() << " lines · " << m.Combinations() << " stop combinations</div>";
    if (best) o << "<p><span class=\"big\">RTP " << F(best->rtp, 2) << " %</span> <span class=\"note\">(" << Esc(best->mode) << ")</span></p>";
    o << "<p class=\"note\">" << Esc(run.convention) << "</p>";

    o << "<h2>Figures</h2><table><tr><th>figure</th>";
    for (const RtpFigures& f : run.modes) o << "<th>" << Esc(f.mode) << "</th>";
    o << "</tr>";
    // Writes one table row with a cell per mode, in the order of the header. The cell function
    // runs only for available modes; the others get a dash. The label goes out without Esc, so it
    // must be a literal free of markup characters.
    auto row = [&](const std::string& label, auto&& cell) {
        o << "<tr><td>" << label << "</td>";
        for (const RtpFigures& f : run.modes) o << "<td>" << (f.available ? cell(f) : std::string("–")) << "</td>";
        o << "</tr>";
    };
    row("RTP with free spins, %", [](const RtpFigures& f) { return F(f.rtp, 4); });
    // Tested here because a mode without an interval would otherwise show three dashes in a row.
    row("99 % confidence, %", [](const RtpFigures& f) { return std::isnan(f.ciLow) ? std::string("–") : F(f.ciLow, 3) + " – " + F(f.ciHigh, 3); });
    row("RTP without free spins, %", [](const RtpFigures& f) { return F(f.rtpBase, 4); });
    row("lines, %", [](const RtpFigures& f) { return F(f.lineShare, 4); });
    row("scatter, %", [](const RtpFigures& f) { return F(f.scatterShare, 4); });
    row("free spins, %", [](const RtpFigures& f) { return F(f.freeSpinsShare, 4); });
    row("jackpots at start amounts (not in RTP), %", [](const RtpFigures& f) { return F(f.jackpotShare, 4); });
    row("jackpots in the long run (not in RTP), %", [](const RtpFigures& f) { return F(f.jackpotLongRunShare, 4); });
    // Hit frequency and trigger rate are held as fractions and multiplied by 100 here, while the
    // RTP and share figures are percentages already: 0.253 is shown as 25.300.
    row("hit frequency, %", [](const RtpFigures& f) { return F(100.0 * f.hitFrequency, 3); });
    row("standard deviation, total bets", [](const RtpFigures& f) { return F(f.sd, 3); });
    row("volatility index (90 %)", [](const RtpFigures& f) { return F(f.volatility, 3); });
    row("free-spin trigger rate, %", [](const RtpFigures& f) { return F(100.0 * f.triggerRate, 4); });
    row("average feature win, total bets", [](const RtpFigures& f) { return F(f.avgFeatureWin, 3); });
    row("largest win, total bets", [](const RtpFigures& f) { return F(f.maxWin, 2); });
    row("spins", [](const RtpFigures& f) { return std::to_string(f.spins); });
    row("time, ms", [](const RtpFigures& f) { return F(f.seconds * 1000, 1); });
    o << "</table>";
    // Notes are printed for unavailable modes as well, whose column above holds only dashes.
    for (const RtpFigures& f : run.modes) o << "<p class=\"note\"><b>" << Esc(f.mode) << "</b>: " << Esc(f.note) << "</p>";

    o << "<h2>Strips</h2>";
    Strips(o, m);

    o << "<h2>Symbol probabilities</h2><table><tr><th>reel / icon</th>";
    for (const auto& n : m.symbolNames) o << "<th>" << Esc(n) << "</th>";
    o << "</tr>";
    for (size_t r = 0; r < run.probabilities.size(); ++r) {
        o << "<tr><td>reel #" << r + 1 << "</td>";
        for (size_t s = 0; s < m.symbolNames.size() && s < run.probabilities[r].size(); ++s) o << "<td>" << F(run.probabilities[r][s], 4) << "</td>";
        o << "</tr>";
    }
    o << "</table>";

    // Only the first available mode with a distribution is charted. The convergence loop below has
    // no break, so there each mode with points gets its own chart against the same exact value.
    for (const RtpFigures& f : run.modes)
        if (f.available && !f.distribution.empty()) {
            o << "<h2>Win sizes (" << Esc(f.mode) << ")</h2>";
            Distribution(o, f);
            break;
        }
    for (const RtpFigures& f : run.modes)
        if (f.available && !f.convergence.empty()) {
            o << "<h2>RTP over simulated spins</h2>";
            Convergence(o, f, exact);
        }

    o << "<h2>Share of the return by pay row</h2><p class=\"note\">"
      << (run.shares.exact ? "Exact: each line pays its best row as the game picks it; a row includes its wild variants."
                           : "Estimate: rows priced one by one (a window matching several rows counts each).")
      << (run.shares.beforeMultipliers ? " Line and scatter pays before the spin's pay multipliers." : "") << "</p>";
    RowShares(o, m, run.shares);

    o << "<h2>Pay table</h2><details><summary>" << m.search.payTable.size()
      << " rows with their wild variants, each priced on its own (the estimate)</summary><table><tr><th>PayLine / reel</th>";
    for (int r = 0; r < m.ReelsCount(); ++r) o << "<th>reel #" << r + 1 << "</th>";
    o << "<th>Payout</th><th>free spins</th><th>Payout, %</th></tr>";
    for (const RtpEstimateRow& r : run.estimate.rows) {
        // An estimate row names its pay line by index in m.search.payTable, the table with wild
        // variants, and not by its own place in the list. The printed number is that index plus
        // one.
        const PayLine& line = m.search.payTable[static_cast<size_t>(r.row)];
        o << "<tr><td>Payline #" << r.row + 1 << "</td>";
        for (const auto& n : line.Names(m.symbolNames, m.ReelsCount())) o << "<td>" << Esc(n) << "</td>";
        o << "<td>" << line.pay << "</td><td>" << line.freeSpins << "</td><td>" << F(r.payoutPercent, 6) << "</td></tr>";
    }
    o << "</table></details><p class=\"note\">sum (without free spins) % = " << F(run.estimate.sumPayOut, 6)
      << " · sum (with free spins) % = " << F(run.estimate.sumPayoutFreeSpins, 6) << " (estimate)</p>";
    if (!m.search.scatterPayTable.empty()) {
        o << "<h2>Scatter pays</h2><table><tr><th>scatters</th><th>coins × line bet</th><th>free spins</th><th>pay multiplier</th></tr>";
        for (const ScatterPay& s : m.search.scatterPayTable)
            o << "<tr><td>" << s.scattersCount << "</td><td>" << s.pay << "</td><td>" << s.freeSpins << "</td><td>" << s.payMult << "</td></tr>";
        o << "</table>";
    }
    o << "</body></html>\n";
    return o.str();
}

} // namespace Vexo
