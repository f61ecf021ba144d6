// Stand-in for the LC program: reads an LC input file on standard input and
// writes an LC output on standard output, in the layout the output reader
// takes: the header items in their order (with the blank lines it passes
// over), the band line by number or by wavelength, the "JD" table header,
// and one row per phase with the light (mpage 1) or both stars' radial
// velocities with D exponents (mpage 2), then a blank line and a closing
// line. Lines end with LF only, as the console program writes them. The
// curves come from a simple model of two eclipses and circular orbits,
// enough to be drawn and checked. An input
// that is no LC input file gets its first line and line count back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "params/lcifile.h"

namespace {

std::string Fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

std::string I(int v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  return buf;
}

// A number with a D exponent, right-justified in width columns.
std::string D(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*E", width, decimals, v);
  std::string s = buf;
  std::replace(s.begin(), s.end(), 'E', 'D');
  return s;
}

double Gauss(double x, double w) { return std::exp(-(x * x) / (w * w)); }

// Distance of a phase from the nearest whole cycle plus `at`.
double CycleDistance(double phase, double at) {
  double d = phase - at;
  d -= std::floor(d + 0.5);
  return d;
}

}  // namespace

int main() {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  vm::LCIValues v;
  try {
    v = vm::ReadLCIFile(text);
  } catch (const std::exception&) {
    // Not an LC input file: it tells what it read, so that the way a run
    // hands its input and output over can still be checked.
    std::string first;
    int n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t nl = text.find('\n', pos);
      std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (n == 0) first = line;
      ++n;
      pos = nl == std::string::npos ? text.size() : nl + 1;
    }
    std::cout << "Photra stand-in output\n"
              << "first input line: " << first << "\n"
              << "input lines: " << n << "\n";
    return 0;
  }
  const int mpage = v.mpage == 2 ? 2 : 1;
  std::string out;
  auto line = [&out](const std::string& s) { out += s + "\n"; };

  line(" Photra stand-in: light and radial-velocity curves of a binary model");
  line("");
  line("  mpage  nref  mref ifsmv1 ifsmv2 icor1 icor2  ld");
  line("     " + std::to_string(mpage) + "     " + std::to_string(v.nref) + "     " + std::to_string(v.mref) +
       "      " + std::to_string(v.ifsmv1) + "      " + std::to_string(v.ifsmv2) + "     " +
       std::to_string(v.icor1) + "     " + std::to_string(v.icor2) + "    " + std::to_string(v.ld));
  line("");
  line(" jdphs      hjd0          period        dpdt      pshift");
  line("     " + std::to_string(v.jdphs) + Fmt("%16.6f", v.hjd0) + D(v.period, 16, 8) + D(v.dpdt, 13, 5) +
       Fmt("%10.4f", v.pshift));
  line("");
  line("MODE   IPB  IFAT1 IFAT2   N1   N2    perr0      dperdt       the      vunit");
  line("  " + std::to_string(v.mode) + "     " + std::to_string(v.ipb) + "     " + std::to_string(v.ifat1) +
       "     " + std::to_string(v.ifat2) + I(v.n1, 5) + I(v.n2, 5) + Fmt("%11.6f", v.per) +
       D(v.dperdt, 12, 4) + Fmt("%10.5f", v.the) + Fmt("%9.2f", v.vunit));
  line("");
  line("ecc     s-m axis       F1        F2       Vgam      Incl       g1     g2");
  // Columns fixed from the first: the inclination in 53-63.
  std::string ecc = Fmt("%-8.5f", v.e) + Fmt("%13.6f", v.a) + Fmt("%10.4f", v.f1) + Fmt("%10.4f", v.f2) +
                    Fmt("%11.3f", v.vga) + Fmt("%11.3f", v.xincl) + Fmt("%7.3f", v.gr1) + Fmt("%7.3f", v.gr2);
  line(ecc);
  line("");
  line("T1      T2      Alb1   Alb2   Pot1         Pot2         M2/M1");
  // T1 in 1-7 (after re-alignment), T2 in 8-15, the albedos in 16-29, the
  // potentials in 30-42 and 43-55, the mass ratio in 56-68.
  line(Fmt("%7.4f", v.t1) + Fmt("%8.4f", v.t2) + Fmt("%7.3f", v.alb1) + Fmt("%7.3f", v.alb2) +
       D(v.pot1, 13, 6) + D(v.pot2, 13, 6) + D(v.rm, 13, 6));
  line("");
  // The computed L2: the second star's share by the fourth power of the
  // temperature ratio.
  const double ratio = v.t1 > 0 ? v.t2 / v.t1 : 1.0;
  const double l2 = v.l1 * std::pow(ratio, 4) * 0.8;
  if (v.band > 0) {
    line("band       L1          L2        x1      x2      y1      y2      el3");
    line(I(v.band, 5) + D(v.l1, 12, 5) + D(l2, 11, 4) + Fmt("%8.3f", v.x1) + Fmt("%8.3f", v.x2) +
         Fmt("%8.3f", v.y1) + Fmt("%8.3f", v.y2) + Fmt("%8.4f", v.el3));
  } else {
    line("wv lth      L1         L2        x1      x2      y1      y2      el3");
    line(Fmt("%9.5f", v.wavelength) + D(v.l1, 11, 4) + D(l2, 11, 4) + Fmt("%8.3f", v.x1) + Fmt("%8.3f", v.x2) +
         Fmt("%8.3f", v.y1) + Fmt("%8.3f", v.y2) + Fmt("%8.4f", v.el3));
  }
  line("");
  if (mpage == 1)
    line("      JD               Phase     light 1     light 2  (1+2+3)     norm lite     dist");
  else
    line("      JD               Phase  V1 (km/s)   V2 (km/s)   V1-V2     dist        V Rad 1      V Rad 2");

  // The phases (or times) of the table.
  double start = v.phStart, stop = v.phStop, step = v.phIncr;
  const bool times = v.jdphs == 1;
  if (times) {
    start = v.jdStart;
    stop = v.jdStop;
    step = v.jdIncr;
  }
  if (!(step > 0)) step = 0.01;
  const double depth1 = 0.45 * (v.t1 + v.t2 > 0 ? v.t2 / (v.t1 + v.t2) : 0.5) + 0.1;
  const double depth2 = 0.5 * depth1;
  const double width = 0.05;
  const double sini = std::sin(v.xincl * M_PI / 180.0);
  const double q = v.rm > 0 ? v.rm : 1.0;
  const double k1 = 100.0 * q / (1 + q) * sini, k2 = 100.0 / (1 + q) * sini;
  int rows = 0;
  for (double t = start; t <= stop + step / 1000 && rows < 9000; t += step, ++rows) {
    double phase = t;
    if (times) {
      const double c = v.period != 0 ? (t - v.hjd0) / v.period : 0;
      phase = c - std::floor(c) + v.pshift;
    }
    const double time = times ? t : v.hjd0 + phase * v.period;
    // Zero-padded, so the columns of every row stand where the first row has them.
    std::string row = Fmt("%014.6f", time) + Fmt("%15.6f", phase);
    if (mpage == 1) {
      const double light = 1 - depth1 * Gauss(CycleDistance(phase, 0), width) -
                           depth2 * Gauss(CycleDistance(phase, 0.5), width);
      const double share = 1 / (1 + ratio);
      row += Fmt("%12.6f", light * share) + Fmt("%12.6f", light * (1 - share)) + Fmt("%12.6f", light) +
             Fmt("%12.6f", light) + Fmt("%10.4f", 1.0);
    } else {
      const double s = std::sin(2 * M_PI * phase);
      const double v1 = v.vga + k1 * s, v2 = v.vga - k2 * s;
      row += Fmt("%12.4f", v1) + Fmt("%12.4f", v2) + Fmt("%12.4f", v1 - v2) + Fmt("%10.4f", 1.0) +
             D(v1, 13, 5) + D(v2, 13, 5);
    }
    line(row);
  }
  // Lines after the table, as every complete output has them.
  line("");
  line(" end of the computed curve");
  std::cout << out;
  return 0;
}
