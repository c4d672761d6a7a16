// Influence lines of the GMB coefficients printed one page per fibre: page geometry in device
// pixels, drawing primitives, axes, deck sketch and the page itself.
//
// The module is spread over a few files, one concern each: PageGeometry (the page and the world
// window), Graduations (the ticks of both axes), TextPlacement (no text on another or on a line),
// DeckSketch (the cross-section), InfluenceLine.cpp (sampling and drawing the line), Axes.cpp (the
// axes drawn), and this class's CourbesGuyon.cpp (primitives and the page).
#pragma once

#include "engine/CalculCoefsGUYON.h"
#include "print/DeckSketch.h"
#include "print/Graduations.h"
#include "print/PageGeometry.h"
#include "print/TextPlacement.h"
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

/** One influence-line page: the coefficient, the fibre, and the deck drawn around it. */
struct PageFibre {
    std::string alpha; ///< α, θ of the harmonic and ν as already shown to the user, printed unchanged
    std::string theta;
    std::string poisson;
    std::uint8_t NatCoef = 0; ///< coefficient choice 0–4
    double y = 0;             ///< the studied fibre (m), signed from the deck axis
    double LARGEUR = 0;       ///< width of the real deck (m)
    double DALLE = 0;         ///< width of the equivalent slab (m)
    double EncG = 0;          ///< cantilever widths (m)
    double EncD = 0;
    double GCG = 0; ///< left guard-rail, from the left deck edge (m)
    double TG = 0;  ///< widths left and right of the carriageway (m)
    double TD = 0;
    double GCD = 0;           ///< right guard-rail, from the right deck edge (m)
    bool Commentaire = false; ///< zero crossings and mean coefficients printed
};

/** What sampling a line every 5 mm tells: its extremes, zero crossings and mean coefficients. */
struct ExamenLigne {
    double MinV = 0; ///< smallest and largest sampled coefficient
    double MaxV = 0;
    double ZEROG = 0; ///< first zero crossing (m)
    double ZEROD = 0; ///< last zero crossing (m)
    bool ExistZEROG = false;
    bool ExistZEROD = false;
    double AIreG = 0; ///< mean coefficient left of the first crossing (a running sum while sampling)
    double AireC = 0; ///< between the crossings
    double AireD = 0; ///< right of the last crossing

    /** Records the crossing between the samples (e0, V0) and (e1, V1) of opposite signs. */
    void ZEROAXE(double e0, double V0, double e1, double V1);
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
    CourbesGuyon(const gmb::ParamGMB& engine, const PrintSettings& settings);

    const gmb::ParamGMB& engine() const { return *engine_; }
    const PrintSettings& settings() const { return *settings_; }
    /** Where the pages take the coefficient of fibre y for a load at e, from the engine set the module
     *  reads; empty (the default): CoefGMB. Another source serves tests and measurements. */
    using CoefSource =
        std::function<double(const gmb::ParamGMB& p, double y, double e, std::uint8_t NatCoef)>;
    void setCoefSource(CoefSource source);
    const CoefSource& coefSource() const { return coefSource_; }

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

    /** Measures the page of `surface` and keeps it as the surface of every later drawing. */
    void InitPrint(ui::Surface& surface);
    ui::Surface* HandlePrint() const { return surface_; }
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

    /** Axes, graduations and their numbers; sets Origine. Nothing for a window the page cannot show
     *  (see drawable). */
    void dessinAxe();
    /** Cross-section of the deck below the plot, at the plot's horizontal scale (lengths in m). */
    void EsquisseTablier(double Y, double TG, double TD, double GCG, double GCD, double EncG, double EncD,
                         double DALLE);

    /** One influence-line page. It says why instead of drawing a line that is flat (LY = 0) or that
     *  no page can show (values not finite or out of any scale). */
    void PrintFibre(const PageFibre& page);

    /** Samples the line every 5 mm into `ligne`. */
    void Extremum(double y, std::uint8_t NatCoef);
    /** The influence line, every centimetre: red on the deck, green over tangent cantilevers and
     *  beyond the deck. */
    void DessinCourbe(double y, std::uint8_t NatCoef);

    PageGeometry geo;    ///< the page, from InitPrint
    WorldWindow fenetre; ///< XMin, XMax, LX for a job; YMin, YMax, LY for a page; Origine from the axes
    ExamenLigne ligne;   ///< the line of the last Extremum

  private:
    /** One drawn piece of the influence line, in device pixels, with its colour. */
    struct SegmentCourbe {
        ui::Point a, b;
        ui::Color couleur;
    };
    /** The three heading lines' last one, written after the texts that must keep off it. */
    struct LigneTrois {
        std::string texte;
        ui::Rect boite;
        ui::Rect cadre;
    };

    ui::Surface& surface() const;
    double coef(double y, double e, std::uint8_t NatCoef) const;
    /** coef at every position of e, into out (same size): along the line in one batch of the engine. */
    void coefs(double y, std::span<const double> e, std::uint8_t NatCoef, std::span<double> out) const;
    /** Half-width over which the line is examined: the wider of the deck and the equivalent slab. */
    double examinedHalfWidth() const;
    /** The line every centimetre as device segments of the page (Origine set). */
    std::vector<SegmentCourbe> echantillonsCourbe(double y, std::uint8_t NatCoef) const;
    void tracerCourbe(const std::vector<SegmentCourbe>& courbe);

    // the steps of a page
    void cadresEtDate();
    LigneTrois enTete(const PageFibre& f, const std::string& symbole);
    void pageSansCourbe(const PageFibre& f, const std::string& symbole, const LigneTrois& l3);
    void resume(const PageFibre& f);
    void valeursNotables(const PageFibre& f);
    void commentaires();
    DeckSection section(const PageFibre& f) const;

    /** A line of the axes, kept so that no number is written over it. */
    void traitAxe(int XD, int YD, int XF, int YF);
    /** The numbers under the major ticks of the load-position axis at level ye. */
    void numerosX(const std::vector<Tick>& ticks, int ye);

    const gmb::ParamGMB* engine_;
    const PrintSettings* settings_;
    CoefSource coefSource_;
    const gmb::ContexteGMB* contexte_ = nullptr; ///< set by an EngineScope
    ui::Surface* surface_ = nullptr;
    std::vector<SegmentCourbe> courbe_; ///< the curve of the page being drawn
    PlacementTextes placement_;         ///< the texts of the page against what is drawn
    bool pageEnCours_ = false;          ///< PrintFibre is placing the texts of a page
};

} // namespace print
