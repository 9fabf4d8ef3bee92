/*
 * Feeds hand-made SDL events through the input adapter and checks the touches, keys, text and quit
 * flag that come out. The helpers build single events, and Frame plays a list of them as one
 * frame: reset the per-frame state, handle the events in order, then update the pointer. Tests
 * read the result after each frame, so a change of phase from one frame to the next is visible.
 */
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>

#include <glm/geometric.hpp>

namespace {

using engine::Keyboard;
using engine::TouchPhase;

// SDL marks mouse events that it makes from touches with SDL_TOUCH_MOUSEID in which. The default 0
// stands for a real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = code;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The order matters. Clearing after the events would lose this frame's key presses and text,
    // and the pointer must update last to turn the handled events into phases and deltas.
    void Frame(std::initializer_list<SDL_Event> events) {
        keyboard.BeginFrame();
        sdl.BeginFrame();
        for (const SDL_Event& e : events) {
            sdl.Handle(e);
        }
        pointer.Update();
    }
    const engine::PointerState& State() const { return pointer.State(); }

    engine::PointerInput pointer;
    Keyboard keyboard;
    // Members are built in declaration order, so pointer and keyboard must stay above this one.
    // The 800 by 600 size is what finger fractions are multiplied by.
    engine::SdlInput sdl{pointer, keyboard, {800, 600}};
};

TEST_F(SdlInputTest, MouseIsOneTouchAndFingerMadeMouseEventsAreSkipped) {
    // The motion before the press starts no touch, since no button is down.
    Frame({MouseMotion(1, 1), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    ASSERT_EQ(State().touches.size(), 1u);
    EXPECT_EQ(State().touches[0].id, 0);
    EXPECT_EQ(State().touches[0].position, glm::vec2(100, 200));

    // The delta is (130 - 100, 190 - 200) = (30, -10). The event at (999, 999) carries the touch
    // mark and must not move the touch.
    Frame({MouseMotion(130, 190), MouseMotion(999, 999, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(State().touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(State().touches[0].delta, glm::vec2(30, -10));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The press that carries the touch mark starts nothing, so only the ended touch is left. It is
    // reported for this one frame and is gone in the next.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 130, 190), wheel,
           MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(State().touches.size(), 1u);
    EXPECT_EQ(State().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(State().wheel, glm::vec2(0, -2));
    Frame({});
    EXPECT_TRUE(State().touches.empty());
}

TEST_F(SdlInputTest, TwoFingersPinchInWindowUnits) {
    // On a window 800 wide, 0.375 gives x 300 and 0.625 gives x 500, so the fingers start 200
    // apart. SDL's ids 1001 and 2002 become the small ids 0 and 1.
    Frame({Finger(SDL_FINGERDOWN, 1001, 0.375f, 0.5f)});
    Frame({Finger(SDL_FINGERDOWN, 2002, 0.625f, 0.5f)});
    ASSERT_EQ(State().touches.size(), 2u);
    const engine::Touch* first = State().Find(0);
    const engine::Touch* second = State().Find(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->phase, TouchPhase::Stationary);
    EXPECT_EQ(second->phase, TouchPhase::Began);
    EXPECT_EQ(second->position, glm::vec2(500, 300));
    const float before = glm::distance(first->position, second->position);

    // The fingers are now at x 200 and 600, which is 400 apart, and the first has moved by 200 -
    // 300 = -100.
    Frame({Finger(SDL_FINGERMOTION, 1001, 0.25f, 0.5f), Finger(SDL_FINGERMOTION, 2002, 0.75f, 0.5f)});
    const float after = glm::distance(State().Find(0)->position, State().Find(1)->position);
    EXPECT_FLOAT_EQ(before, 200);
    EXPECT_FLOAT_EQ(after, 400);
    EXPECT_EQ(State().Find(0)->delta, glm::vec2(-100, 0));

    // The first finger lifts; the next finger down takes the lowest free id again.
    Frame({Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f)});
    // The lifted finger is still listed as ended in the frame before. This empty frame lets it
    // leave, so that id 0 is free.
    Frame({});
    Frame({Finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f)});
    ASSERT_TRUE(State().Find(0));
    EXPECT_EQ(State().Find(0)->phase, TouchPhase::Began);
    EXPECT_EQ(State().Find(1)->phase, TouchPhase::Stationary);

    // After a resize finger positions scale to the new window.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    // Events are handled in order, so the new size already applies to the motion after it: 0.5 of
    // 1000 by 500 is (500, 250).
    Frame({resize, Finger(SDL_FINGERMOTION, 3003, 0.5f, 0.5f)});
    EXPECT_EQ(State().Find(0)->position, glm::vec2(500, 250));
}

TEST_F(SdlInputTest, KeysAndTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two characters of three UTF-8 bytes each and the closing zero fit in SDL's 32-byte text
    // field.
    std::strcpy(text.text.text, "祖先");
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_a), text});
    EXPECT_TRUE(keyboard.GetKeyDown(Keyboard::Key::Escape));
    EXPECT_TRUE(keyboard.GetKey(Keyboard::Key::Escape));
    EXPECT_EQ(sdl.Text(), "祖先");

    // Escape is still held from the last frame. The event's repeat field stays 0, so the repeat
    // has to be recognised from the key's held state. Typed text lasts one frame and is empty
    // again here.
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_BACKSPACE)});
    EXPECT_FALSE(keyboard.GetKeyDown(Keyboard::Key::Escape));  // a key repeat is no new press
    EXPECT_TRUE(keyboard.GetKeyUp(Keyboard::Key::Escape));
    EXPECT_TRUE(keyboard.GetKeyDown(Keyboard::Key::Backspace));
    EXPECT_EQ(sdl.Text(), "");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(sdl.QuitRequested());
    Frame({quit});
    EXPECT_TRUE(sdl.QuitRequested());
}

TEST_F(SdlInputTest, LosingFocusEndsEveryTouch) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    ASSERT_EQ(State().touches.size(), 2u);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing focus ends both the mouse touch and the finger touch. The button release that still
    // arrives afterwards must not bring a touch back.
    Frame({focus, MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    for (const engine::Touch& t : State().touches) {
        EXPECT_EQ(t.phase, TouchPhase::Ended);
    }
    Frame({});
    EXPECT_TRUE(State().touches.empty());
}

}  // namespace
