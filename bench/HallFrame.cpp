// The headless frame of a full hall: ten tablets, every table place, flowers, baskets, wreaths,
// incense, candles, lamps and three fires. Reports the CPU time of one frame (median and worst of
// 1 000 frames) of the update without drawing, and the wall time of the frame drawn offscreen.
#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/data/DataTable.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/input/PointerInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SceneDrawCollector.h"
#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponents.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EngineComponents.h"
#include "engine/ui/EventSystem.h"
#include "hall/CameraRotate.h"
#include "hall/HallComponents.h"
#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "state/UserInfoCompoent.h"

namespace {

// Counts only the time the calling thread spends on a CPU, so sleeping, waiting and other threads'
// work are left out. The value means something only as a difference between two calls on the same
// thread.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Owns everything a hall needs and wires it together. Several members keep the addresses of
// earlier ones, and the loop's callbacks capture this, so the object must stay where it was built.
// Members are destroyed in reverse order, so the scene goes before the managers it points to.
struct FullHall {
    engine::ComponentRegistry registry;
    engine::FrameLoop loop;
    engine::EventBus bus;
    engine::RoutineRunner routines;
    engine::TweenManager tweens;
    engine::PointerInput touches;
    engine::EventSystem ui;
    engine::AssetDatabase assets{&registry};
    engine::EntityManager entities{assets, bus, registry};
    engine::QualitySteps quality;  // the emitters' step; the benchmark lowers it
    // A positional list of addresses whose order must match SceneServices, with two slots left
    // null. Since it holds the address of quality, assigning that member later takes effect
    // without touching this list.
    engine::SceneServices services{&loop,   &routines, &bus,     &tweens, nullptr, &ui,
                                   &assets, &entities, &touches, nullptr, &quality};
    engine::SoundPlayer sound;  // never opened: silent
    hall::UserInfoCompoent user;
    engine::Scene scene{"LightMain", &services};
    engine::DataTable<hall::DRItem> items{"Item"};
    // Not owned: it points to the house that belongs to the scene and is set once the scene is
    // built.
    hall::House* house = nullptr;

    FullHall() {
        // The component types must be registered before the prefab is built below, because the
        // build gets them from this registry.
        engine::RegisterEngineComponents(registry);
        engine::RegisterSceneComponents(registry);
        hall::RegisterHallComponents(registry);
        const std::filesystem::path content = std::filesystem::path(HALL_SOURCE_DIR) / "content";
        assets.AddRoot(content);
        // The bus and the routines are driven by callbacks added here, while the managers below
        // attach themselves to the loop.
        loop.Add(engine::FramePhase::Events, [this](const engine::FrameTime&) { bus.Update(); });
        loop.Add(engine::FramePhase::Routines, [this](const engine::FrameTime& t) { routines.Update(t); });
        loop.Add(engine::FramePhase::EndOfFrame, [this](const engine::FrameTime&) { routines.EndOfFrame(); });
        assets.Attach(loop);
        tweens.Attach(loop);
        touches.Attach(loop);
        scene.Attach(loop);
        // These are process-wide, and each benchmark in this file builds its own hall, so whatever
        // an earlier one left is cleared before new pointers go in.
        hall::GameEntry::ResetForTests();
        hall::AwaitableExtension::ResetForTests();
        hall::GameEntry::PlatformServices platform;
        platform.Loop = &loop;
        platform.Event = &bus;
        platform.Routines = &routines;
        platform.Resource = &assets;
        platform.Tween = &tweens;
        platform.Sound = &sound;
        hall::GameEntry::CustomComponents custom;
        custom.UserInfo = &user;
        hall::GameEntry::Fill(platform, custom);

        // Copies the file byte for byte, keeping the tabs and line ends that formatted reading
        // would skip.
        std::ifstream in(content / "Assets/GameMain/DataTables/Item.txt");
        items.ParseText(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        std::string error;
        auto grid = std::dynamic_pointer_cast<engine::DataAsset>(
            assets.LoadNow("Assets/GameMain/DataTables/HouseGridTra.asset", &error));
        // The user keeps its own shared copy of the places, which Fill() later reads.
        user.HouseGridTra = std::make_shared<hall::HouseGridTra>(*hall::HouseGridTra::FromJson(grid->Data()));
        auto tree = std::dynamic_pointer_cast<engine::PrefabAsset>(
            assets.LoadNow("Assets/GameMain/Scenes/LightMain.scene", &error));
        auto built = engine::Prefab::Build(tree->Tree(), "LightMain", registry);
        // The entity manager learns of the scene before the tree is added to it.
        entities.SetScene(&scene);
        scene.AddRoot(std::move(built.root));
        // Nothing in this constructor assigns CHouse, so it can be read only after the tree has
        // been built and added.
        house = user.CHouse;
        hall::HouseDeps deps;
        // Stands in for the server: whatever the request, it calls back before returning, with ten
        // tablets named t0 to t9. No network or waiting enters the timings.
        deps.send = [](const hall::ApiRequest&, hall::CallBack<bool, std::string> cb) {
            nlohmann::json result = nlohmann::json::array();
            for (int i = 0; i < 10; ++i) {
                result.push_back({{"id", "t" + std::to_string(i)}, {"name", "先祖" + std::to_string(i)}});
            }
            cb(true, nlohmann::json{{"success", true}, {"code", 200}, {"result", result}}.dump());
        };
        // Never calls back, so no tablet picture arrives during a run.
        deps.getPic = [](const std::string&, hall::CallBack<bool, std::shared_ptr<engine::Texture>>) {};
        deps.toast = [](const std::string&) {};
        deps.itemRow = [this](int id) { return items.GetDataRow(id); };
        house->SetDeps(std::move(deps));
        // Comes last because it uses the house, the item table and the places that were set up
        // above.
        Fill();
    }
    // The loop will not run again, so the end of the scene's frame is called by hand after the
    // roots are destroyed. The globals are reset last, while the members they point to still
    // exist.
    ~FullHall() {
        entities.SetScene(nullptr);
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            scene.Root(i)->Destroy();
        }
        scene.EndOfFrame();
        hall::GameEntry::ResetForTests();
        hall::AwaitableExtension::ResetForTests();
    }

    // Ids of the table items, by kind, from the item table.
    std::vector<int> Ids(bool (*match)(const hall::DRItem&)) const {
        // Ids come in table order, which makes every run furnish the hall alike. The match is a
        // plain function pointer, so the lambdas passed in cannot capture anything.
        std::vector<int> ids;
        for (const auto& row : items.GetAllDataRows()) {
            if (match(row)) {
                ids.push_back(row.Id);
            }
        }
        return ids;
    }

    // Fills the hall kind by kind, pairing the items of a kind with its list of places. Flowers,
    // baskets and fires start again from the first item when places outnumber items; animals,
    // table goods and wreaths stop at whichever list ends first.
    void Fill() {
        const hall::HouseGridTra& g = *user.HouseGridTra;
        house->LoadPWBase({});
        auto animals =
            Ids([](const hall::DRItem& r) { return r.DesignName == "全猪" || r.DesignName == "全羊"; });
        for (size_t i = 0; i < animals.size() && i < g.QZY.size(); ++i) {
            house->CreateGoods(animals[i], g.QZY[i], false);
        }
        // The two whole animals are left out because they have just been put on places of their
        // own.
        auto table = Ids([](const hall::DRItem& r) {
            return r.Type >= 2 && r.Type <= 4 && r.DesignName != "全猪" && r.DesignName != "全羊";
        });
        for (size_t i = 0; i < table.size() && i < g.TPos.size(); ++i) {
            house->CreateGoods(table[i], g.TPos[i], false);
        }
        auto flowers = Ids([](const hall::DRItem& r) { return r.DesignType == "鲜花"; });
        // With 3 kinds of flower and 5 places the indices run 0, 1, 2, 0, 1. The table must hold
        // at least one flower, since the list's size is the divisor.
        for (size_t i = 0; i < g.HPos.size(); ++i) {
            house->CreateGoods(flowers[i % flowers.size()], g.HPos[i], false);
        }
        auto baskets = Ids([](const hall::DRItem& r) { return r.DesignType == "花篮"; });
        for (size_t i = 0; i < g.HuaLan.size(); ++i) {
            house->CreateGoods(baskets[i % baskets.size()], g.HuaLan[i], false);
        }
        auto wreaths = Ids([](const hall::DRItem& r) { return r.DesignType == "花圈"; });
        for (size_t i = 0; i < g.HuaQuan.size() && i < wreaths.size(); ++i) {
            house->CreateHQ(wreaths[i], g.HuaQuan[i], false, false);
        }
        // Incense, candles and lamps have one setting each, so the first matching row is taken;
        // the table needs at least one row of each.
        house->CreateThurification(Ids([](const hall::DRItem& r) { return r.DesignType == "上香"; })[0],
                                   g.Xiang, false);
        house->CreateCandles(Ids([](const hall::DRItem& r) { return r.DesignType == "点烛"; })[0], g.LaZhu,
                             false);
        house->CreateLamps(Ids([](const hall::DRItem& r) { return r.Type == 1; })[0], g.ChangMingDeng, 3600,
                           false);
        auto fires = Ids([](const hall::DRItem& r) { return r.Type == 5; });
        // HALL_FIRE_OFFSET=N burns the fire offerings from the Nth on, to picture each kind.
        const char* offset = std::getenv("HALL_FIRE_OFFSET");
        // Unset or non-numeric text starts from the first fire. With 4 fires, 3 places and N = 2
        // the indices are 2, 3, 0.
        const size_t first = offset ? static_cast<size_t>(std::atoi(offset)) : 0;
        for (size_t i = 0; i < g.FPos.size(); ++i) {
            house->CreateFire(fires[(first + i) % fires.size()], g.FPos[i]);
            loop.Advance(3, 1.0f / 60);  // one fire wait at a time
        }
        // Runs work still pending from the filling before the constructor returns, which keeps it
        // out of the measured frames.
        loop.Advance(10, 1.0f / 60);
    }
};

// Times 1 000 updates one by one inside a single benchmark iteration. The hall is built before the
// loop, so its loading is not part of any figure.
void BM_FullHallFrame(benchmark::State& state) {
    FullHall hall;
    const size_t shown = hall.entities.GetAllLoadedEntities().size();
    std::vector<double> frames;
    for (auto _ : state) {
        // Keeps the figures to one iteration's 1 000 frames, even if the iteration count is
        // raised.
        frames.clear();
        for (int i = 0; i < 1000; ++i) {
            const double start = ThreadCpuSeconds();
            hall.loop.Advance(1, 1.0f / 60);
            frames.push_back(ThreadCpuSeconds() - start);
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["entities"] = static_cast<double>(shown);
    // With 1 000 frames this is the sorted entry 500, the upper of the two middle ones. The factor
    // turns seconds into microseconds.
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["worst_us"] = frames.back() * 1e6;
}
// One iteration is fixed because the body repeats the frames itself; the time the library prints
// is therefore for all 1 000 frames, not one.
BENCHMARK(BM_FullHallFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same furnished hall drawn offscreen at 1280 x 720 with every effect on: update, collect the
// draw list and render it, finished (glFinish) so that the wall time of each frame counts, against
// the 16.7 ms a frame has at 60 frames a second.
//
// The renderer's savings are compared side by side: each frame is drawn once in every way in
// turn, so all figures come from the same load on the machine, and each way's picture of the
// first frame is compared pixel by pixel with the plain one. The quality steps change how many
// particles live, so each is measured in blocks of frames after the emitters have settled to it,
// the steps in turn.
//
// HALL_PICTURES=DIR writes a picture from every prepared camera view and close-ups, one at each
// quality step, and a map of the pixels each saving changes (grey: by up to 16 of 255, white: by
// more).
struct Figures {
    std::vector<double> frames;    // wall time of each frame, seconds
    std::vector<double> collects;  // CPU time of collecting the draw list
    std::vector<double> submits;   // drawing thread's CPU time until the frame is handed over
    // Overwritten at each recorded draw, so this and the particle count describe the last frame,
    // while the lists above cover all of them.
    engine::GlRenderer::Stats stats;
    size_t particles = 0;
};

// Takes a copy, so sorting leaves the recorded order alone. An even count gives the upper middle
// value: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Difference {
    size_t pixels = 0;
    size_t visible = 0;  // by more than 16 of 255 in a channel
    int largest = 0;
    std::vector<uint8_t> map;
};

// Rates each pixel by its largest channel difference. (10, 20, 30, 255) against (12, 20, 50, 255)
// gives 20, which counts in both pixels and visible and is painted white. The loop ends with the
// shorter picture, so anything beyond it is not counted.
Difference Compare(const engine::Texture& a, const engine::Texture& b) {
    Difference d;
    // Starting from 255 sets the alpha bytes, which the loop never writes, so the map is opaque.
    d.map.assign(a.Pixels().size(), 255);
    for (size_t i = 0; i < a.Pixels().size() && i < b.Pixels().size(); i += 4) {
        int step = 0;
        for (size_t c = 0; c < 4; ++c) {
            step = std::max(step, std::abs(int(a.Pixels()[i + c]) - int(b.Pixels()[i + c])));
        }
        d.pixels += step > 0;
        d.visible += step > 16;
        d.largest = std::max(d.largest, step);
        // A difference of exactly 16 is still grey; 17 is the first to be white and to count as
        // visible.
        const uint8_t shade = step == 0 ? 0 : (step <= 16 ? 110 : 255);
        std::fill_n(d.map.begin() + static_cast<std::ptrdiff_t>(i), 3, shade);
    }
    return d;
}

// Runs in phases that must keep their order: warm up and take one picture per way, time the ways,
// write the views if asked, measure the quality steps, then print. Only the second phase lies
// inside the library's timed loop.
void BM_FullHallDrawOffscreen(benchmark::State& state) {
    FullHall hall;
    std::string error;
    engine::RenderContextOptions options;
    options.size = {1280, 720};
    auto context = engine::RenderContext::Create(engine::RenderMode::Offscreen, options, &error);
    if (!context) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return;
    }
    // GL calls need a current context, so the frame is begun before the renderer is created.
    context->BeginFrame();
    auto renderer = engine::GlRenderer::Create(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->canvasScaler.referenceSize = {1280, 720};
    engine::SceneDrawCollector collector;
    // The materials' pictures, as the app resolves them.
    collector.SetTextureResolver([&hall](const std::string& key) {
        std::string loadError;
        auto asset = std::dynamic_pointer_cast<engine::TextureAsset>(hall.assets.LoadNow(key, &loadError));
        // A key that does not load, or that names another kind of asset, gives an empty pointer.
        return asset ? asset->GetImage() : std::shared_ptr<const engine::Texture>();
    });
    // Fires come and go: the emitters are looked up each time.
    auto particles = [&hall] {
        size_t alive = 0;
        for (const auto* e :
             hall.scene.FindRoot("LightMain")->GetComponentsInChildren<engine::ParticleEmitter>()) {
            alive += e->system.Particles().size();
        }
        return alive;
    };
    engine::DrawList list;
    // Draws the hall as it stands, without advancing it. Passing null draws without recording,
    // which serves for warming up and for pictures.
    auto draw = [&](Figures* into) {
        // The wall clock spans collecting, drawing and finishing, while the two CPU measurements
        // inside it cover only collecting and handing over.
        const auto start = std::chrono::steady_clock::now();
        const double collectStart = ThreadCpuSeconds();
        collector.Collect({&hall.scene}, {1280, 720}, list);
        const double collect = ThreadCpuSeconds() - collectStart;
        context->BeginFrame();
        const double cpu = ThreadCpuSeconds();
        renderer->Draw(list, context->DrawableSize());
        glFlush();
        // Taken before glFinish, so waiting for the drawing to complete does not count as submit
        // time.
        const double submit = ThreadCpuSeconds() - cpu;
        glFinish();
        if (into) {
            into->frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            into->collects.push_back(collect);
            into->submits.push_back(submit);
            into->stats = renderer->LastStats();
            // The walk over the emitters comes after the clock has been read, so it is not part of
            // the frame's time.
            into->particles = particles();
        }
    };

    struct Saving {
        const char* name;
        engine::GlRenderer::Features features;
    };
    // Each set adds to the one before it, up to the renderer's defaults, so the difference between
    // neighbouring rows shows what one step brings.
    engine::GlRenderer::Features culled = engine::GlRenderer::Features::None();
    culled.cull = culled.frontToBack = true;
    engine::GlRenderer::Features detailed = culled;
    detailed.detailLevels = true;
    // The plain way must stay first: its picture is the reference for all the others.
    const Saving savings[] = {{"plain", engine::GlRenderer::Features::None()},
                              {"culled, instanced", culled},
                              {"+ detail levels", detailed},
                              {"+ static batches", engine::GlRenderer::Features{}}};
    constexpr size_t kSavings = std::size(savings);
    // Uploads the meshes and textures once; then each way's picture of the same frame.
    draw(nullptr);
    std::vector<engine::Texture> pictures;
    for (const Saving& saving : savings) {
        // The loop is not advanced between these draws, so a difference between two pictures comes
        // from the features and not from movement.
        renderer->features = saving.features;
        draw(nullptr);
        // A failed read leaves an empty picture, so that index m still means the same way in both
        // lists.
        pictures.push_back(context->ReadPixels().value_or(engine::Texture(0, 0, {})));
    }
    std::vector<Figures> figures(kSavings);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // The hall moves on once and then all four ways draw that same state. The step lies
            // outside the clocks in draw(), so the frame times do not include the update.
            hall.loop.Advance(1, 1.0f / 60);
            for (size_t m = 0; m < kSavings; ++m) {
                renderer->features = savings[m].features;
                draw(&figures[m]);
            }
        }
    }

    const char* dir = std::getenv("HALL_PICTURES");
    if (dir) {
        auto* rotate =
            hall.scene.FindRoot("LightMain")->Find("Main Camera")->GetComponent<hall::CameraRotate>();
        // Without the component the list stays empty, so the loops below do nothing and rotate is
        // not used.
        std::vector<hall::CamInfo> views = rotate ? rotate->camInfos : std::vector<hall::CamInfo>{};
        // Close-ups as a finger zooms them: the middle and the right of the table, the middle fire,
        // a lamp, a wreath with a basket.
        struct CloseUp {
            size_t view;
            glm::vec3 shift;
            float size;
        };
        for (const CloseUp& c :
             {CloseUp{3, {0, 0, 0}, 1.4f}, CloseUp{3, {2.4f, 0, 0}, 1.4f}, CloseUp{4, {0, 0, 0}, 1.4f},
              CloseUp{3, {-12.5f, 0, 4.5f}, 1.0f}, CloseUp{3, {8.2f, -1.2f, 0}, 2.0f}}) {
            // Each close-up is a shifted copy of a prepared view and is skipped if that view does
            // not exist. The second one is view 3 moved by 2.4 along x with a view size of 1.4.
            // They are appended, so with 5 prepared views their files start at hall-view5.png.
            if (c.view < views.size()) {
                views.push_back(views[c.view]);
                views.back().Pos += c.shift;
                views.back().viewSize = c.size;
            }
        }
        for (size_t v = 0; v < views.size(); ++v) {
            rotate->DealCamInfo(views[v]);
            // Gives the camera 1.5 s of hall time to arrive before the picture is taken.
            hall.loop.Advance(90, 1.0f / 60);
            draw(nullptr);
            const auto picture = context->ReadPixels();
            const auto file = std::filesystem::path(dir) / ("hall-view" + std::to_string(v) + ".png");
            // A missing picture and a failed write both end up as a message, and the remaining
            // views are still written.
            if (const auto failed =
                    picture ? engine::WritePng(file, *picture) : std::optional<std::string>("no picture")) {
                std::printf("  %s: %s\n", file.c_str(), failed->c_str());
            }
        }
    }

    // Runs whether or not pictures were written, so the quality steps share one view. The frames
    // that let the emitters settle also give the camera time to return.
    if (auto* rotate =
            hall.scene.FindRoot("LightMain")->Find("Main Camera")->GetComponent<hall::CameraRotate>();
        rotate && !rotate->camInfos.empty()) {
        rotate->DealCamInfo(rotate->camInfos[0]);  // back to the centre view the savings were timed from
    }
    const engine::RenderQuality steps[] = {engine::RenderQuality::High, engine::RenderQuality::Medium,
                                           engine::RenderQuality::Low};
    // Index q means the same step here as in the array above.
    std::vector<Figures> stepFigures(std::size(steps));
    renderer->features = {};
    // The fires burn 60 s or more: all blocks fit in their time.
    for (int block = 0; block < 3; ++block) {
        // A visit takes 230 frames, about 3.8 s of hall time, and the nine visits together 34.5 s.
        // Taking the steps in turn spreads a change in machine load over all three instead of
        // charging it to one.
        for (size_t q = 0; q < std::size(steps); ++q) {
            hall.quality = engine::StepsOf(steps[q]);
            // The emitters read the hall's copy and the renderer has its own, so both must be set
            // for a step to apply fully.
            renderer->quality = hall.quality;
            hall.loop.Advance(210, 1.0f / 60);  // the smoke lives 3.5 s: settled to the step
            for (int i = 0; i < 20; ++i) {
                hall.loop.Advance(1, 1.0f / 60);
                draw(&stepFigures[q]);
            }
            // One picture per step is enough, so only the first block writes them.
            if (dir && block == 0) {
                const auto file = std::filesystem::path(dir) /
                                  ("hall-quality-" + std::string(engine::NameOf(steps[q])) + ".png");
                if (const auto picture = context->ReadPixels()) {
                    engine::WritePng(file, *picture);
                }
            }
        }
    }
    hall.quality = {};
    renderer->quality = {};

    // Printed beside the timings because a busy machine slows them.
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf(
        "hall drawn offscreen at 1280 x 720 (%s), every effect on; budget 16.67 ms; load average %.1f\n",
        context->Description().c_str(), load[0]);
    std::printf("  %-18s %8s %8s %9s %9s %6s %9s %6s %6s %9s  %s\n", "way", "median", "worst", "collect",
                "submit", "calls", "triangles", "drawn", "culled", "particles",
                "pixels unlike plain (by more than 16 of 255)");
    // Needs at least one recorded frame, since the worst time dereferences the maximum; the ways
    // have 100 each and the steps 60.
    auto row = [](const char* name, const Figures& f, const std::string& pixels) {
        std::printf("  %-18s %5.2f ms %5.2f ms %6.2f ms %6.2f ms %6zu %9zu %6zu %6zu %9zu  %s\n", name,
                    Median(f.frames) * 1e3, *std::max_element(f.frames.begin(), f.frames.end()) * 1e3,
                    Median(f.collects) * 1e3, Median(f.submits) * 1e3, f.stats.meshDrawCalls,
                    f.stats.triangles, f.stats.meshesDrawn, f.stats.meshesCulled, f.particles,
                    pixels.c_str());
    };
    // The first row compares the plain picture with itself and so shows zero.
    for (size_t m = 0; m < kSavings; ++m) {
        const Difference d = Compare(pictures[0], pictures[m]);
        row(savings[m].name, figures[m],
            std::to_string(d.pixels) + " (" + std::to_string(d.visible) + "), at most " +
                std::to_string(d.largest));
        if (dir && m > 0) {
            const auto file = std::filesystem::path(dir) / ("hall-changed-" + std::to_string(m) + ".png");
            engine::WritePng(file, engine::Texture(pictures[m].Width(), pictures[m].Height(), d.map));
        }
        // Named by index: 0 is plain and 3 has every saving on.
        state.counters[std::string("median_ms_") + std::to_string(m)] = Median(figures[m].frames) * 1e3;
    }
    std::printf("  quality steps, every saving on (%zu static batches of %zu draw calls):\n",
                figures.back().stats.staticBatches, figures.back().stats.meshDrawCalls);
    for (size_t q = 0; q < std::size(steps); ++q) {
        const std::string name(engine::NameOf(steps[q]));
        // The last column holds the number of lights here, as the steps are not compared pixel by
        // pixel.
        row(name.c_str(), stepFigures[q], std::to_string(stepFigures[q].stats.lights) + " lights");
    }
    state.counters["budget_ms"] = 1000.0 / 60;

    // Releases the renderer while its context still exists.
    renderer.reset();
}
BENCHMARK(BM_FullHallDrawOffscreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
