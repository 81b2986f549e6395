#pragma once
#include <span>
#include <string>

#include "app/core/Data_Plot.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

// The orchard's facade: its loading, its 100 plot records, the plot tiles'
// changes, the touch camera, the markers, the counters and the orchard's
// timers (among them the 5 s upload tick). Without a registered
// implementation the orchard is absent: nothing is loading, there are no
// plots, and no tile plays a plot's change.
class OrchardService : public engine::Service {
public:
    // Loads an orchard's turtles, then its plots (the start-up and the
    // first-run road call them in this order; `reload` does both).
    virtual void loadPets(int /*orchardId*/) {}
    virtual void loadPlots(int /*orchardId*/) {}
    void reload(int orchardId) {
        loadPets(orchardId);
        loadPlots(orchardId);
    }
    // True while the start-up loading of the orchard runs; the finished
    // loading steps (the plots and the two sceneries).
    virtual bool isLoadingStart() const { return false; }
    virtual int loadingSteps() const { return 0; }
    // The 100 loaded plot records; empty before the first load.
    virtual std::span<Data_Plot> plots() { return {}; }
    // The orchard had stored plot rows when it was loaded (the first sowing
    // reward is paid when it had none).
    virtual bool hasPlotData() const { return true; }
    virtual void setHasPlotData(bool /*has*/) {}
    // The plot's tile plays the change from `from` to `to` of a plot the
    // session already stored with its fruit, then shows the queued popups.
    // Without a tile (another orchard's plot, no orchard) nothing plays.
    virtual void playPlotStatusChange(Data_Plot& /*plot*/, int /*from*/, int /*to*/) {}
    // Halves the remaining fruit waits of the plots not sped up yet.
    virtual void speedUpAllPlots() {}
    // The plots' fruit times as a harvesting god turtle keeps them.
    virtual void godUpdateAllShowTime() {}
    // The touch camera may pan; off (or `release`) also drops a drag in progress.
    virtual void setTouchCamera(bool /*on*/, bool /*release*/ = false) {}
    // The camera back at the field's centre (under the orchard-change overlay).
    virtual void recentreCamera() {}
    // A full window closed: the camera glides back to its resting height
    // over `seconds`; `clampForTablet` also keeps a tablet's camera from
    // resting left of the field's start.
    virtual void cameraBackFromWindow(bool /*clampForTablet*/, float /*seconds*/) {}
    // The egg scene's and the turtle shop's camera moves: the touch camera
    // goes off and the view glides onto `fieldX` (field units from plot 0's
    // centre) at the orthographic size `orthoSize` (7 the resting view) in
    // 1 s; the zoom out waits 2.1 s, returns to the resting view in 1.5 s
    // and gives the touch camera back (a tablet's also returns to its
    // resting left edge).
    virtual void cameraZoomIn(float /*fieldX*/, float /*orthoSize*/) {}
    virtual void cameraZoomOut() {}
    // A scene's camera move given up: the view glides back within the field in `seconds`.
    virtual void cameraBackInside(float /*seconds*/) {}
    // The plot field's node (scenes placed on the orchard's ground go under
    // it and move with its camera); null without an orchard.
    virtual engine::Node* fieldLayer() const { return nullptr; }
    // The fruit picture of an orchard.
    virtual std::string fruitSprite(int /*orchardId*/) const { return {}; }
    // How far the camera has panned right from the field's left edge, in
    // field units (0 at the left edge, and without a field).
    virtual float cameraPanX() const { return 0; }
    // The land column at the view's centre (plot 0's column is 0), for the
    // turtles: they land and turn toward what the learner sees.
    virtual float cameraCellX() const { return 0; }
    // Marks that the press under way began on a plot or a turtle (`down`: a
    // turtle's press; the plot sheet then leaves the tap to it), or spends
    // the mark at the release (an open sheet, whoever's press it was).
    virtual void markPressOnPlotOrTurtle(bool /*down*/) {}
    // Hides the plot and turtle markers (the sheet closed); lets the plot
    // markers take touches again (the course window closed).
    virtual void hideMarkers() {}
    // The press under way began on a plot or a turtle (a still tap there is
    // theirs, not a tap beside an open sheet).
    virtual bool pressBeganOnPlotOrTurtle() const { return false; }
    virtual void enableMarkerTouches() {}
    // The seed and fruit counters redrawn from the store; which of the two
    // the counters' info explains.
    virtual void refreshCounters() {}
    // The counters fade out or back in (0.125 s), for scenes that take the whole screen.
    virtual void showCounters(bool /*shown*/) {}
    // Fruit already stored flies from a world point to the fruit counter,
    // which shows the amount added; the flight's length in seconds (0 with
    // no counters).
    virtual float flyStoredFruit(engine::Vec2 /*from*/, int /*amount*/) { return 0; }
    // Fruit already spent (or added) shows on the fruit counter as "-N" (or "+N").
    virtual void showFruitChange(int /*delta*/) {}
    // The camera glides over `seconds` to centre land column `x` (in cells
    // from plot 0), within the field's bounds; the glide's length (0 with no camera).
    virtual float moveCameraToCellX(float /*x*/, float /*seconds*/) { return 0; }
    virtual void setSeedAndFruitInfo(bool /*isSeed*/) {}
    // The home screen's seed or fruit counter (what its tap covers), for the
    // orchard tour to point at; null without counters.
    virtual engine::Node* counter(bool /*isSeed*/) const { return nullptr; }
    // Every timer of the orchard stopped (before the local data is replaced);
    // the next load arms them again.
    virtual void killTimers() {}
    // The 5 s upload tick held (a restore dialog is open) or let go; a pause
    // holds across an orchard refresh until it is let go.
    virtual void pauseUpload(bool /*pause*/) {}
    // The turtle `petId` is at work.
    virtual bool isPetWork(int /*petId*/) const { return false; }

    static OrchardService& get() { return engine::serviceOrDefault<OrchardService>(); }
};
