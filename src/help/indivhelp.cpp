/*
 * Builds the table of parameter help texts and hands it out as one read-only list. Build appends
 * the entries one after another in ascending order of their numbers, and IndivHelpEntries runs it
 * on the first call and keeps the result. Each entry is a title followed by body lines. Most are
 * written out in place; texts for star 1 and star 2 come from one pattern through AddPair, and
 * texts that are the same word for word under several titles go through AddShared. Nothing sorts
 * or checks the list, so the order of the calls in Build is the order callers see.
 */
#include "help/indivhelp.h"

#include "help/help.h"

namespace vm {

namespace {

using Lines = std::vector<std::string>;

// The two entries of a star pair share their wording: '#' stands for the
// star's number and '&' for its partner's.
Lines ForStar(const Lines& pattern, int star) {
  // Work on a copy, because AddPair passes the same pattern twice and the second call still needs
  // its marks.
  Lines out = pattern;
  for (std::string& l : out)
    for (char& c : l) {
      // Each mark is replaced by one character, so star must be 1 or 2. For star 1, '#' becomes
      // '1' and '&' becomes '0' + (3 - 1) = '2'; for star 2 the two are swapped. A pattern
      // therefore can't hold a literal '#' or '&', since every one of them is replaced.
      if (c == '#')
        c = static_cast<char>('0' + star);
      else if (c == '&')
        c = static_cast<char>('0' + (3 - star));
    }
  return out;
}

// Appends two entries, entry1 for star 1 and entry1 + 1 for star 2, so the next entry in Build
// must start at entry1 + 2. AddPair(t, 4, ...), for example, fills 4 and 5, and the next call
// starts at 6.
void AddPair(std::vector<IndivHelpEntry>& t, int entry1, const std::string& title1, const std::string& title2,
             const Lines& pattern) {
  Lines a = ForStar(pattern, 1), b = ForStar(pattern, 2);
  // The titles go in after the substitution, so they are stored exactly as given and must already
  // carry their own star number.
  a.insert(a.begin(), title1);
  b.insert(b.begin(), title2);
  t.push_back({entry1, a});
  t.push_back({entry1 + 1, b});
}

// For texts that read the same under each title. No marks are replaced here: a '#' in the text
// would reach the user as it stands.
void AddShared(std::vector<IndivHelpEntry>& t, int entry, const std::string& title, const Lines& text) {
  Lines l = text;
  // The title is put in front of a copy, so the caller can pass the same list again for its next
  // entry.
  l.insert(l.begin(), title);
  t.push_back({entry, l});
}

// A whole body line, with the leading blank that body lines carry. It holds neither '#' nor '&',
// so it passes through ForStar unchanged when a pair pattern includes it.
const char* const kSeeReferences = " See [menu] Help > References for the papers on the method.";

// The numbers are written by hand and run without a gap from 1 to 66, then jump to 95 and 96. When
// you add an entry, put its call at the place its number demands; a call in the wrong place breaks
// the ascending order that the header promises.
std::vector<IndivHelpEntry> Build() {
  std::vector<IndivHelpEntry> t;
  t.push_back({1,
               {"mpage", " This governs the type of output produced by Photra:", "    1 = light curves, ",
                "    2 = radial velocity curves,", "    3 = spectral line profiles,", "    4 = star dimensions, and",
                "    5 = sky coordinates for producing images", " This version of Velmora supports options 1 & 2."}});
  // The line that holds a single blank gives an empty line on screen. It separates the definition
  // from the remark about MREF = 1, which must agree with the choices listed in entry 3.
  t.push_back({2,
               {"nref (NREF) ", " This is the number of reflections computed when detailed",
                " reflection (MREF = 2) is chosen.", " More reflections take longer to compute.", " ",
                " It is irrelevant when MREF = 1 (simple reflection)."}});
  t.push_back({3,
               {"mref (MREF) ", " This chooses the treatment of the reflection effect:",
                "    1 = simple reflection: an inverse-square law with",
                "        penumbral and ellipsoidal corrections (fast),",
                "    2 = detailed reflection (the number of reflections is NREF).", " ",
                " Detailed reflection is not advised for eccentric orbits,",
                " but it is recommended for asynchronous rotators and for", " overcontact systems.", kSeeReferences}});
  {
    // Only the first line names the star, so entries 4 and 5 differ in their titles and in that
    // one digit.
    Lines spots = {" This governs how the spots on star # move:",
                   "    0 = the spots stay fixed in longitude relative to the",
                   "        line of centres (for example, hot spots where an",
                   "        accretion stream strikes the star),",
                   "    1 = the spots are carried with the rotating surface",
                   "        of the star (for example, magnetic spots).",
                   " ",
                   " The spots do not move in latitude.",
                   " The spots themselves are entered through [menu] Spots."};
    AddPair(t, 4, "ifsmv1(IFSMVl)", "ifsmv2(IFSMV2)", spots);
  }
  AddPair(t, 6, "icor1 ", "icor2 ",
          {" Proximity and eclipse effects on the radial velocity curve of",
           " star #: 0 = off, 1 = on. This is ignored for light curves."});
  t.push_back({8,
               {"ld (LD = Limb darkening)", "  1 = linear cosine law (not recommended)",
                "  2 = logarithmic law (best for U and for BVR (late stars)",
                "  3 = square root law (best for I and for BVR (early stars)"}});
  // JDPHS decides which group of boxes counts: the JD boxes of entries 17 to 19 or the phase boxes
  // of entries 20 to 22. Those entries repeat the condition in their own words, so a change here
  // has to be carried over to them.
  t.push_back({9,
               {"JDPHS", " This chooses the independent variable of the computation:",
                "    1 = Julian date: JD start, stop and incr used, phase values ignored,",
                "    2 = phase: Ph. start, stop, incr. and norm. used, JD values ignored.",
                " The start, stop and increment boxes that are not used are disabled."}});
  t.push_back({10,
               {"J.D. zero", " This is the heliocentric zero point for the orbital ephemeris.",
                " It is ignored if JDPHS = 1."}});
  // Why the period matters only with times: with no period change and no phase shift, a date 3
  // days after the zero point and a period of 2 days give 3 / 2 = 1.5 cycles, that is phase 0.5.
  // Phases that are entered directly need no such division.
  t.push_back({11,
               {"Period (PERIOD)", " This is the orbital period in mean solar days.",
                " It is needed for radial velocity curves, and with JDPHS = 1 to",
                " turn times into phases; a light curve in phase does not depend on it."}});
  t.push_back(
      {12, {"dP/dt ", " This is the first time derivative of the orbital period.", " It is used only if JDPHS = 1."}});
  // For a circular orbit, a shift of 0.5 moves the eclipse at phase 0 to phase 0.5 and the other
  // one to phase 0, which is how the shift swaps the labels of the stars.
  t.push_back({13,
               {"Ph.shift (PSHIFT) ", " This is a constant added to the computed phases.", " It is usually 0.0000.",
                " It can be used to swap the labels of the two stars.", " ",
                " In DC it can be adjusted, which lets you fit a zero-point", " error of the ephemeris."}});
  t.push_back({14,
               {"fract.sd. ", " This is the fractional standard deviation of the noise that is",
                " added to generated (artificial) data."}});
  // The square root means that noise grows more slowly than light: at a quarter of the light level
  // the scatter is sqrt(0.25) = 0.5 of its full size, not 0.25.
  t.push_back({15,
               {"noise ", " This chooses whether Photra adds noise to the generated data:",
                "    0 = no noise (the fract. sd. and seed boxes are hidden),",
                "    1 = noise is added, scaled with the square root of the light",
                "        level; fract. sd. sets its size and seed starts its generator."}});
  t.push_back({16, {"seed ", " This is the seed for the random number generator for generating noise."}});
  t.push_back({17,
               {"JD start ", " This is the heliocentric Julian date at which the light curve",
                " computation starts. It is used only if JDPHS = 1."}});
  t.push_back({18,
               {"JD stop ", " This is the heliocentric Julian date at which the light curve",
                " computation stops. It is used only if JDPHS = 1."}});
  // The step is in days, so short steps are small numbers: 0.01 is 14.4 minutes, and a span of one
  // day holds 100 such steps.
  t.push_back(
      {19, {"JD incr ", " This is the time step of the computation in days.", " It is used only if JDPHS = 1."}});
  {
    // The same three closing lines serve both entries, so the rule about the order of the two
    // phases can't come to differ between them.
    const Lines range = {" PHSTOP must be above PHSTRT, but neither is confined to",
                         " the range 0 to 1 (for example -0.2000 to 1.4422).", " It is ignored if JDPHS = 1."};
    Lines start = {"Ph. start (PHSTRT)", " This is the first phase of the output."};
    Lines stop = {"Ph. stop (PHSTOP)", " This is the last phase of the output."};
    start.insert(start.end(), range.begin(), range.end());
    stop.insert(stop.end(), range.begin(), range.end());
    t.push_back({20, start});
    t.push_back({21, stop});
  }
  // With the range named in entry 20, -0.2000 to 1.4422, the span is 1.6422. A step of .020 fits
  // into it 82 whole times and reaches 1.4400, so the stop phase itself need not fall on a step.
  t.push_back({22,
               {"Ph. incr (PHIN) ", " This is the phase step between the output points (for example",
                " .020), from PHSTRT to PHSTOP.", " It is ignored if JDPHS = 1."}});
  // One phase anchors both output scales: entry 62 gives the magnitude there and entry 63 the
  // light. A point with half the light of phase PHN is 2.5 log10(2) = 0.753 magnitudes fainter
  // than ZERO.
  t.push_back({23,
               {"Ph. norm (PHN) ", " This is the phase at which the light is normalised:",
                " at phase PHN the normalised light equals FACTOR", " and the magnitude equals ZERO.",
                " (See the factor and m zero labels.)"}});
  // Other entries lean on these mode numbers: 25 and 54 for how L2 is found, 32 for the box that
  // only mode -1 shows, and 46 and 47 for the potentials. If the meaning of a mode changes here,
  // check them too.
  t.push_back({24,
               {"MODE (MODE) ", " This integer can be - 1, 0, 1, 2, 3, 4, 5, or 6 according to the",
                " constraints or lack of constraints to be applied. The modes are",
                " described in the papers listed in the manual (see [menu] Help > References):",
                "    -1: This is for X-ray binaries for which star 1 is a compact star.",
                "     0: No constraints are applied; luminosities need not agree with T.",
                "     1: For overcontact binaries. T1 = T2 (common envelope).",
                "     2: For detached binaries with no constraints on the surf. pot'ls",
                "     3: For overcontact binaries, but with no constraints on T2. ",
                "     4: For semidetached binaries - star 1 fills Roche lobe.",
                "     5: For semidetached binaries - star 2 fills Roche lobe (Algols).",
                "     6: For double contact binaries.", " For more information, click on [menu] Help > Modes."}});
  // MODE is looked at before IPB. With MODE = 2 and IPB = 0, L2 is computed; with MODE = 2 and IPB
  // = 1 the entered L2 is used; with MODE = 0 the entered L2 is used for either value of IPB. The
  // closing lines of entry 54 state the same rule from the side of L1.
  t.push_back(
      {25,
       {"IPB (IPB) ", " This governs how L2 is found in modes 1 to 6:",
        "    0 = L2 is computed from T1, T2, L1 and the radiation", "        laws (black body or stellar atmospheres),",
        "    1 = the L2 that you enter is used.", " ", " In modes 0 and -1 the input L2 is always used, whatever",
        " the value of IPB.", " IPB = 1 severs the coupling of L2 to the temperatures.",
        " See [menu] Help > Modes for the modes, and", " [menu] Help > References for the papers."}});
  AddPair(t, 26, "IFAT1 ", "IFAT2",
          {" This chooses the local emission of star #:", "    0 = black body radiation,",
           "    1 = approximated stellar atmospheres.", " ", " The choice applies to the light emitted by each surface",
           " element of the star.", " The package's manual (see [menu] Help > References) gives",
           " the papers on the model atmospheres."});
  // The count is per hemisphere: N1 = 30 means 60 latitude rows over the whole star. As the
  // elements in each row scale with N# as well, doubling it gives about four times as many
  // elements. In the last line "N#L" becomes "N1L" or "N2L", the titles of entries 65 and 66.
  AddPair(t, 28, "N1 ", "N2 ",
          {" This sets the size of the surface grid of star #:", " N# is the number of latitude rows per hemisphere.",
           " The number of longitude elements in a row scales with N#",
           " and roughly with the sine of the latitude of the row.",
           " (N#L sets a coarser grid for some of DC's derivatives.)"});
  // The units differ by a factor of 180 / pi: a correction of 0.1 from DC is 0.1 x 57.296 = 5.73
  // degrees, and that is the number to add in this box.
  t.push_back({30,
               {"Arg. Per.(PER) ", " This is the argument of periastron.", " It is entered here in degrees.",
                " DC, however, gives its correction and takes its", " increment in radians, so convert a correction to",
                " degrees before you apply it.", " ", " For circular orbits (eccen. = 0) set it to 90 degrees.",
                " Its rate of change is entered in dPer/dt."}});
  t.push_back({31, {"dPer/dt ", " This is the first time derivative of the argument of", " periastron."}});
  // The remark about the hidden box belongs to mode -1 in entry 24; the semi-duration is half the
  // time the eclipse lasts, not the whole.
  t.push_back({32,
               {"THE (THE) ", " This is the semi-duration of the primary eclipse.",
                " It is used only in mode -1, for X-ray binaries in which",
                " star 1 is a compact star: there the duration is fixed",
                " by the X-ray eclipses, and the program finds the", " potential of star 2 that gives it.", " ",
                " It is ignored in all other modes, and its box is shown", " only in mode -1."}});
  // The unit divides the velocities: with V unit = 100, a systemic velocity of -25 km/s is entered
  // in Vgamma (entry 38) as -0.25.
  t.push_back({33,
               {"V unit (VUNIT) ", " This is the unit of the radial velocities in km/s.",
                " It is usually a round number of the order of the", " velocities, such as 100."}});
  t.push_back({34, {"eccen (E) ", " This is the eccentricity of the relative orbit."}});
  // The axis is the sum of both orbits, split by the masses: with M2 / M1 = 0.5 and an axis of 12
  // solar radii, star 1 moves on an orbit of 4 and star 2, the lighter one, on an orbit of 8.
  t.push_back({35,
               {"s.m. axis (A) ", " This is the semi-major axis of the relative orbit in solar radii,",
                " the sum of the semi-major axes of the orbits of the two stars.",
                " It is used only with radial velocity data."}});
  // F# = 2 means that the star turns twice in one mean orbital period. The lobe is mentioned
  // because the critical potential depends on the rotation as well as on the mass ratio.
  AddPair(t, 36, "F1 ", "F2",
          {" This is the ratio of the axial rotation rate of star # to the",
           " mean orbital rate; the star rotates uniformly.", " F# = 1 means synchronous rotation.",
           " It affects the figure of the star through its surface potential,",
           " and the size of its limiting lobe, which is the classical",
           " Roche lobe only for synchronous rotation in a circular orbit."});
  t.push_back({38,
               {"Vgamma (VGA) ", " This is the systemic radial velocity (the velocity of the centre",
                " of mass of the system), in units of V unit.", " It is used only with radial velocity data."}});
  t.push_back(
      {39,
       {"Inclin (XINCL)", " This is the orbital inclination, in degrees.", " ",
        " Below 90 degrees the orbit runs counter-clockwise", " on the sky; above 90 degrees it runs clockwise.", " ",
        " Earlier conventions differed: take care when you compare", " a solution with older published ones."}});
  // The exponent is for the flux, and flux goes with the fourth power of temperature, hence the
  // factor 4: g = 1.00 corresponds to beta = 0.25, and g = 0.3 to beta = 0.075. Entering beta
  // itself would make the effect four times too weak.
  AddPair(t, 40, "g1 (GR1) ", "g2 (GR2) ",
          {" This is the gravity-darkening exponent of star # for the",
           " bolometric flux:", "    g# = 1 means the flux is proportional to the local gravity,",
           "    g# = 0 means the flux is constant over the star.", " ",
           " Usual values:", "    about 1.00 for radiative envelopes,", "    about 0.3 for convective envelopes.", " ",
           " It is related to the exponent beta of the temperature by", " g = 4 beta.",
           " [menu] Rad/Conv sets g# and Alb.# for a radiative or a convective star."});
  // The file value is the window value divided by 10000: 5300 / 10000 = .5300.
  AddPair(t, 42, "T1 (TAVH)", "T2 (TAVC)",
          {" This is the mean effective temperature of star #, weighted by", " the flux over its surface, in kelvin.",
           " The program turns it internally into the polar temperature",
           " and the local temperatures of the surface elements.",
           " The parameter files hold it in units of 10000 K: the main", " window shows 5300, the file .5300.", " ",
           kSeeReferences});
  // The usual values follow the same split into radiative and convective envelopes as g# in
  // entries 40 and 41, and one menu command sets both, so keep the two texts in step.
  AddPair(t, 44, "Alb1 ", "Alb2",
          {" This is the bolometric albedo of star #: the ratio of the",
           " energy it re-radiates to the energy it receives.", " It is taken as constant over the star.",
           " Usual values:", "    1.00 for radiative envelopes,", "    about 0.5 for convective envelopes.",
           " [menu] Rad/Conv sets g# and Alb.# for a radiative or a convective star."});
  // This pattern uses both marks: the last sentence reads "Pot'l 2 equals Pot'l 1" in entry 46 and
  // "Pot'l 1 equals Pot'l 2" in entry 47. Which star fills its lobe follows from entry 24: star 1
  // in mode 4, star 2 in mode 5, both in mode 6.
  AddPair(t, 46, "Pot'l 1 (POTH) ", "Pot'l 2 (POTH) ",
          {" This is the Omega surface potential of star #, generalised",
           " to non-synchronous rotation and eccentric orbits.",
           " Together with the mass ratio, the rotation ratio F#, the",
           " eccentricity, the argument of periastron and the phase,", " it fixes the size and the figure of the star.",
           " ", " Special values make the star fill its limiting lobe; the",
           " critical potentials are shown by [menu] Crit.Pot'ls.",
           " In modes 4 to 6 a save sets the potential of a star that fills",
           " its lobe to that value; in modes 1 and 3 Pot'l & equals Pot'l #.", " ", kSeeReferences});
  // Star 2 is on top of the fraction: masses of 2 and 1 for stars 1 and 2 give 0.5, and exchanging
  // the stars gives 2.
  t.push_back({48,
               {"M2 / M1 (RM)", " This is the mass ratio M2 / M1, called q in publications.",
                " A change of it refreshes the critical potentials."}});
  {
    const Lines x = {" This is the linear coefficient of the bolometric limb-",
                     " darkening law (see Limb dark for the laws).",
                     " It is used only for detailed reflection (MREF = 2).", kSeeReferences};
    AddShared(t, 49, " x1(bol) (XBOL1)", x);
    AddShared(t, 50, " x2(bol) (XBOL2)", x);
    // A worked value of the law: with x = 0.5, y = 0.2 and mu = 0.5, I / I(1) = 1 - 0.25 - 0.2 x
    // 0.5 x ln(0.5) = 0.819. The logarithm is negative there, so a positive y brightens the disc
    // between centre and limb; at mu = 1 both terms vanish.
    const Lines y = {" This is the logarithmic coefficient of the bolometric",
                     " limb-darkening law:",
                     " ",
                     "     I(mu) = I(1) [1 - x (1 - mu) - y mu ln(mu)]",
                     " ",
                     " where mu is the cosine of the angle from the surface normal.",
                     " It is needed only for the reflection effect.",
                     kSeeReferences};
    AddShared(t, 51, "y1(bol) (YBOL1) ", y);
    AddShared(t, 52, "y2(bol) (YBOL2) ", y);
  }
  // Micrometres, not nanometres: a passband centred on 550 nm is entered as 0.55.
  t.push_back({53, {"WaveL ", " This is the central wavelength of the filter passband in micrometres."}});
  // Continuing the example in the text, an observer at d = 10 finds 1.000 / (10 x 10) = 0.01 per
  // unit area. The lines on L2 must agree with entry 25, and entry 55 sends the reader here for
  // the unit.
  t.push_back({54,
               {"L1 ",
                " This is the monochromatic luminosity of star 1 in the band",
                " of the light curve.",
                " ",
                " You choose the unit of luminosity, and that choice sets the",
                " unit of the output flux: the flux is given per steradian, so",
                " a star that radiates equally in all directions sends 1/(4 pi)",
                " of its luminosity into each steradian.",
                " ",
                " Example:",
                "    Enter L1 = 4 pi = 12.566 for such an isotropic star.",
                "    Its output flux is then 12.566 / (4 pi) = 1.000 per",
                "    steradian, in the unit you chose.",
                " ",
                " What the steradian stands for: at the observer's distance d,",
                " one steradian is the area d x d on the sphere of radius d",
                " around the star. The output flux is the light that falls on",
                " that area; the flux per unit area at the observer is the",
                " output flux divided by d x d.",
                " ",
                " L2 is computed from L1 and the temperatures unless IPB = 1,",
                " or MODE is 0 or -1 (see IPB and [menu] Help > Modes).",
                " ",
                " In LC mode this box holds L1 of the one band of the",
                " computation. In DC mode each data set has its own L1,",
                " entered in its row of [menu] Datafiles, and DC can",
                " adjust it (select L1 in [menu] Adjust).",
                " ",
                " When you switch to LC mode while a DCI file is current,",
                " Velmora offers to copy the DC luminosities and limb-",
                " darkening coefficients of the first light curve to LC."}});
  t.push_back({55,
               {" L2", " This is the monochromatic luminosity of star 2 in the band;",
                " see L1 for its unit (click the L1 label)."}});
  {
    // The text names neither star nor coefficient, so one list serves all four entries. It points
    // to the bolometric entries 49 to 52 for the laws instead of repeating the formula.
    const Lines band = {
        " This is a limb-darkening coefficient for the band of the",
        " light curve. The law is the same as the bolometric one",
        " (see x1(bol) and y1(bol)), with one value per curve:", "    LD = 1: the linear law, with x alone,",
        "    LD = 2 or 3: the logarithmic or square-root term with y is added."};
    AddShared(t, 56, "x1 ", band);
    AddShared(t, 57, "x2 ", band);
    AddShared(t, 58, "y1 ", band);
    AddShared(t, 59, "y2 ", band);
  }
  // The total of 1.0400 already contains the third light: the stars give 0.9900 and third light
  // 0.0500. Adding el3 to the divisor once more would give 0.0500 / 1.0900 = 0.0459, which is too
  // small.
  t.push_back(
      {60,
       {"el3", " This is the third light of the light curve: light from a",
        " source other than the two stars. Each light curve has its", " own value; radial velocity curves have none.",
        " It is given in units of the total light of the system at", " a reference phase.", " ",
        " Example of the conversion for publication:", "    If el3 = 0.0500 and the total light at the reference",
        "    phase, third light included, is 1.0400, then third light",
        "    makes up 0.0500 / 1.0400 = 0.0481 of the light there:",
        "    publish 0.0481 as the fraction of third light."}});
  t.push_back({61,
               {"opsf ", " This is the wavelength-dependent opacity of attenuating",
                " clouds, if such clouds are used in the model."}});
  t.push_back({62,
               {"m. zero (ZERO)", " This is the zero point of the output magnitudes: the",
                " magnitude at phase PHN (Ph. norm.)."}});
  t.push_back({63,
               {"factor (FACTOR) ", " This scales the normalised light column of the output:",
                " the normalised light equals FACTOR at phase PHN."}});
  // A two-sided difference needs two displaced computations where a one-sided one needs one, hence
  // the longer run. The gain shows in a simple case: for x squared at x = 1 with a step of 0.1,
  // the one-sided slope is 2.1, while the symmetrical one is 2.0, the exact value.
  t.push_back(
      {64,
       {"ISYM ", " This chooses the derivatives that DC computes:", "    0 = asymmetrical derivatives,",
        "    1 = symmetrical derivatives.", " ", " Symmetrical derivatives converge better, but they take",
        " about twice as long per iteration.", " ", " Use 0 for well-determined solutions, and 1 when a solution",
        " has trouble converging or when a large increment is used.",
        " The increments are set through the Increments button of", " the Adjust window ([menu] Adjust)."}});
  // For star 1 the last line becomes "works like N1 (see N1); N2L is its partner for star 2". This
  // pair takes 65 and 66 and ends the unbroken run of numbers.
  AddPair(t, 65, "N1L", "N2L ",
          {" This is a coarse grid integer for star #, used for certain", " derivatives in DC to save computing time.",
           " Otherwise it works like N# (see N#); N&L is its partner for star &."});
  // From here on, position and number no longer go together: entry 66 sits at index 65, but entry
  // 95 sits at index 66 and entry 96 at index 67. Look entries up by their entry field, not by
  // number - 1.
  t.push_back({95,
               {"band ", " u=1, v=2, b=3, y=4", " U=5, B=6, V=7, Rc=15, Ic=16", " J=10, K=11, L=12, M=13, N=14",
                " 230=17, 250=18, 290=20, 310=21, 330=22", " TyB=23, TyV=24, HIP=25, R=8, I=9"}});
  // The logarithm makes the scale easy to check: a tenth of the solar ratio is -1, twice the solar
  // ratio is +0.301. The two adjacent literals in the first sentence join into one line, since no
  // comma stands between them; a comma there would start a line without the leading blank.
  t.push_back({96,
               {"[M/H]",
                " This is 'abundance', the log of M/H = the ratio of total 'metals' to hydrogen (by number of "
                "particles).",
                " A 'metal' in astrophysical jargon is anything that is not hydrogen or helium.",
                " The ratio is expressed in solar terms.",
                " Therefore [M/H] = log10 { (M*/H*) / (Mo/Ho) } where *=star, o=Sun.",
                " Also, obviously, [M/H] = 0 for the Sun and solar-type stars."}});
  return t;
}

}  // namespace

// The local static is built on the first call, and C++ guarantees that this happens once even if
// threads race for it. The reference stays valid until the program shuts down, so callers may keep
// pointers to entries.
const std::vector<IndivHelpEntry>& IndivHelpEntries() {
  static const std::vector<IndivHelpEntry> t = Build();
  return t;
}

}  // namespace vm
