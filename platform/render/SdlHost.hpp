#pragma once
// The window host: one SDL window whose events become PlatformEvents, polled once per frame by the frame
// loop. CreateSdlHost gives nullptr (after a warning) when no display can be opened, so the program can fall
// back to headless. Make the window's renderer with CreateWindowRenderer (RendererFactory.hpp) and destroy it
// before the host.
#include "platform/core/PlatformEvent.hpp"
#include "platform/render/SdlEventTranslator.hpp"

#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

struct SdlHostOptions {
    std::string title;  // empty: the program's name (AppPaths::AppName)
    int width = 540;    // a phone's portrait shape
    int height = 960;
    bool resizable = true;
};

class SdlHost final : public IPlatformHost {
public:
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void PollEvents(std::vector<PlatformEvent>& out) override;
    bool IsHeadless() const override { return false; }
    int ScreenWidth() const override;
    int ScreenHeight() const override;

    SDL_Window* Window() const { return window_; }

private:
    friend std::unique_ptr<SdlHost> CreateSdlHost(const SdlHostOptions& options);
    explicit SdlHost(SDL_Window* window) : window_(window) {}

    SDL_Window* window_ = nullptr;
    SdlEventTranslator translator_;
};

std::unique_ptr<SdlHost> CreateSdlHost(const SdlHostOptions& options = {});

}  // namespace plat
