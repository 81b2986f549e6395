/*
 * Declares the OrchardService implementation used while the orchard scene exists. It has no data
 * members, so an instance can be made before the scene is built and outlive it; each call looks up
 * the scene's objects afresh. reload() is not virtual and stays in the base, where it calls
 * loadPets and then loadPlots of this class.
 */
#pragma once
#include "app/orchard/OrchardService.h"

// The orchard's facade over the scene's plot manager, camera, counters and
// turtles; while the orchard is not built it answers as the base does.
class OrchardFacade : public OrchardService {
public:
    void loadPets(int orchardId) override;
    void loadPlots(int orchardId) override;
    bool isLoadingStart() const override;
    int loadingSteps() const override;
    std::span<Data_Plot> plots() override;
    bool hasPlotData() const override;
    void setHasPlotData(bool has) override;
    void playPlotStatusChange(Data_Plot& plot, int from, int to) override;
    void speedUpAllPlots() override;
    void godUpdateAllShowTime() override;
    // The default must stay equal to the base's: C++ takes a default argument from the static type
    // of the call, so another value here would make the same call act differently through
    // OrchardService.
    void setTouchCamera(bool on, bool release = false) override;
    void cameraBackFromWindow(bool clampForTablet, float seconds) override;
    void recentreCamera() override;
    float cameraPanX() const override;
    void cameraZoomIn(float fieldX, float orthoSize) override;
    void cameraZoomOut() override;
    void cameraBackInside(float seconds) override;
    engine::Node* fieldLayer() const override;
    engine::Node* counter(bool isSeed) const override;
    std::string fruitSprite(int orchardId) const override;
    float cameraCellX() const override;
    void markPressOnPlotOrTurtle(bool down) override;
    void hideMarkers() override;
    void enableMarkerTouches() override;
    void refreshCounters() override;
    void showCounters(bool shown) override;
    float flyStoredFruit(engine::Vec2 from, int amount) override;
    void showFruitChange(int delta) override;
    bool pressBeganOnPlotOrTurtle() const override;
    float moveCameraToCellX(float x, float seconds) override;
    void setSeedAndFruitInfo(bool isSeed) override;
    void killTimers() override;
    void pauseUpload(bool pause) override;
    bool isPetWork(int petId) const override;
};
