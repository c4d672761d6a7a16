// Influence lines of the GMB coefficients printed one page per fibre: page geometry in device
// pixels, drawing primitives, axes, deck sketch and the page itself.
#pragma once

#include "engine/CalculCoefsGUYON.h"
#include "ui/Surface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace print {

/** Settings of the printed pages that the recalculation keeps current. */
struct PrintSettings {
    double b0 = 0;              ///< beam spacing (m)
    std::uint8_t Poutres = 0;   ///< number of beams, 0 for a slab deck
    bool DessinPoutres = false; ///< beam axes drawn on the deck sketch
    /** Symbol printed for each coefficient choice (UTF-8); 3 and 4 become "υ" and "χ" for cross-beams. */
    std::array<std::string, 5> SYMB = {"K", "μ", "τ", "ε", "Σ"};
};

/** Style set of DefFonte. */
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/** One row of GradTabY: the value-axis graduation used from a window height `threshold` up. */
struct Graduation {
    double threshold;
    double minor;
    double major;
};

/**
 * The printing module's state and routines. The engine parameter set and the print settings are
 * read, never written, through the references given at construction; the page geometry is measured
 * on the surface handed to InitPrint and stays valid until the next InitPrint.
 *
 * All positions are device pixels from the top-left corner of the printable area.
 */
class CourbesGuyon {
  public:
    /** Margins of the plotting zone, millimetres: left, right, top, bottom. */
    static constexpr std::array<int, 4> Margesmm = {10, 15, 10, 30};

    /** Graduation of the value axis chosen by the height LY of the value window; first row whose
     *  threshold is ≤ LY. */
    static constexpr std::array<Graduation, 11> GradTabY = {{
        {10.0, 0.1, 0.5},
        {7.5, 0.05, 0.5},
        {5.0, 0.05, 0.25},
        {2.0, 0.05, 0.1},
        {1.25, 0.01, 0.1},
        {0.75, 0.01, 0.05},
        {0.5, 0.01, 0.05},
        {0.25, 0.005, 0.025},
        {0.1, 0.001, 0.01},
        {0.05, 0.001, 0.002},
        {0.0, 0.001, 0.001},
    }};

    CourbesGuyon(const gmb::ParamGMB& engine, const PrintSettings& settings);

    const gmb::ParamGMB& engine() const { return *engine_; }
    /** Where the pages take the coefficient of fibre y for a load at e; empty (the default): CoefGMB
     *  with the engine parameter set. Another source serves tests and measurements. */
    using CoefSource = std::function<double(double y, double e, std::uint8_t NatCoef)>;
    void setCoefSource(CoefSource source);

    /**
     * While it lives, the pages take their coefficients from one context of the engine set, built once
     * (a page samples its line thousands of times); the tangent lines written into the set between
     * pages are seen at once. Scopes nest; the previous source comes back at the end.
     */
    class EngineScope {
      public:
        explicit EngineScope(CourbesGuyon& courbes);
        ~EngineScope();
        EngineScope(const EngineScope&) = delete;
        EngineScope& operator=(const EngineScope&) = delete;
        const gmb::ContexteGMB& contexte() const { return contexte_; }

      private:
        CourbesGuyon& courbes_;
        gmb::ContexteGMB contexte_;
        const gmb::ContexteGMB* previous_;
    };
    const PrintSettings& settings() const { return *settings_; }

    /** Measures the page of `surface` and keeps it as HandlePrint for every later drawing. */
    void InitPrint(ui::Surface& surface);
    /** Font face, size (points) and style set; the font colour stays. */
    void DefFonte(const std::string& Nom, int Taille, unsigned Styl = 0);
    /** One segment with the current pen; the pen ends at (XF, YF). */
    void trait(int XD, int YD, int XF, int YF);
    /** Moves the pen to the world point (e = X metres, value Y); needs Origine (dessinAxe). */
    void Positionner(double X, double Y);
    /** Draws from the pen position to the world point (X, Y). */
    void TraceVers(double X, double Y);
    /** V rounded up (DecimaleSUP) or down to 1/N, then to three decimals. */
    static double ArrondiVAL(bool DecimaleSUP, double V, int N);

    /** Axes, graduations and their numbers; sets Origine. Needs XMin, XMax, LX and YMin, YMax, LY ≠ 0. */
    void dessinAxe();
    /** Cross-section of the deck below the plot, at the plot's horizontal scale (lengths in m). */
    void EsquisseTablier(double Y, double TG, double TD, double GCG, double GCD, double EncG, double EncD,
                         double DALLE);

    /**
     * One influence-line page of coefficient NatCoef for fibre y. alpha, theta and poisson are the
     * texts already shown to the user. The page stays blank when the line is flat (LY = 0).
     */
    void PrintFibre(const std::string& alpha, const std::string& theta, const std::string& poisson,
                    std::uint8_t NatCoef, double y, double LARGEUR, double DALLE, double EncG, double EncD,
                    double GCG, double TG, double TD, double GCD, bool Commentaire);

    /** Samples the line every 5 mm: MinV, MaxV, the zero crossings and the mean coefficients. */
    void Extremum(double y, std::uint8_t NatCoef);
    /** Records the crossing between the samples (e0, V0) and (e1, V1) of opposite signs. */
    void ZEROAXE(double e0, double V0, double e1, double V1);
    /** The influence line, every centimetre: red on the deck, green over tangent cantilevers and
     *  beyond the deck. */
    void DessinCourbe(double y, std::uint8_t NatCoef);

    ui::Surface* HandlePrint = nullptr;
    int PageWidthP = 0;
    int PageHeightP = 0;
    int MargeGaucheP = 0;
    int MargeHauteP = 0;
    double DensPixelmm = 0; ///< horizontal pixels per millimetre
    int MIG = 0;
    int MID = 0;
    int MIH = 0;
    int MIB = 0;
    int LZONE = 0;
    int HZONE = 0;
    ui::Point CGB;   ///< bottom-centre of the plotting zone; its x is the deck axis on the page
    ui::Rect Entete; ///< heading band
    double XMin = 0; ///< horizontal window, load positions in metres
    double XMax = 0;
    double LX = 0;
    double YMin = 0; ///< vertical window, coefficient values
    double YMax = 0;
    double LY = 0;
    ui::Point Origine; ///< device point of (e = 0, value 0) on the current page

    double ZEROG = 0; ///< first zero crossing (m)
    double ZEROD = 0; ///< last zero crossing (m)
    bool ExistZEROG = false;
    bool ExistZEROD = false;
    double AIreG = 0; ///< mean coefficient left of the first crossing (a running sum while sampling)
    double AireC = 0; ///< between the crossings
    double AireD = 0; ///< right of the last crossing
    double MinV = 0;  ///< smallest and largest sampled coefficient of the last Extremum
    double MaxV = 0;

  private:
    /** One drawn piece of the influence line, in device pixels, with its colour. */
    struct Segment {
        ui::Point a, b;
        ui::Color couleur;
    };

    /** Drawn segments kept so that no text is written over them, with the bounding box of each run
     *  of kBloc of them: a text far from most of them is cleared at a glance. */
    class Traces {
      public:
        void clear();
        void push_back(const Segment& s);
        Traces& operator=(std::vector<Segment> segments);
        const std::vector<Segment>& segments() const { return segments_; }
        /** One of the segments meets the box, edges included. */
        bool touche(const ui::Rect& r) const;

      private:
        static constexpr std::size_t kBloc = 32;
        std::vector<Segment> segments_;
        std::vector<ui::Rect> blocs_; ///< blocs_[i] holds segments [kBloc·i, kBloc·(i + 1))
    };

    ui::Surface& surface() const;
    /** The line every centimetre as device segments of the page (Origine set). */
    std::vector<Segment> echantillonsCourbe(double y, std::uint8_t NatCoef) const;
    void tracerCourbe(const std::vector<Segment>& courbe);

    // Placement of the texts of a page: no text on another, on the curve or on an axis line.
    void debutPlacement();
    ui::Rect boite(int x, int y, const std::string& txt) const;
    bool libre(const ui::Rect& r) const;
    void occuper(const ui::Rect& r) { textesPlaces_.push_back(r); }
    /** Writes txt at the first free point among `candidats` and returns true; nothing when none is. */
    bool placer(const std::string& txt, const std::vector<ui::Point>& candidats);
    /** A line of the axes, kept so that no number is written over it. */
    void traitAxe(int XD, int YD, int XF, int YF);

    double coef(double y, double e, std::uint8_t NatCoef) const;
    /** coef at every position of e, into out (same size): along the line in one batch of the engine. */
    void coefs(double y, std::span<const double> e, std::uint8_t NatCoef, std::span<double> out) const;
    /** Half-width over which the line is examined: the wider of the deck and the equivalent slab. */
    double examinedHalfWidth() const;

    const gmb::ParamGMB* engine_;
    const PrintSettings* settings_;
    CoefSource coefSource_;
    const gmb::ContexteGMB* contexte_ = nullptr; ///< set by an EngineScope
    Traces courbe_;                              ///< the curve of the page being drawn
    std::vector<ui::Rect> textesPlaces_;         ///< texts written on it
    Traces traitsAxes_;                          ///< axis lines and ticks drawn on it
    std::vector<ui::Rect> reserves_;             ///< bands the axes will take, kept free of texts
    bool pageEnCours_ = false;                   ///< PrintFibre is placing the texts of a page
};

} // namespace print
