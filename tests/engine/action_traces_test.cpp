// Compositions of actions stepped frame by frame, each frame's node state written down bit for
// bit and compared with action_traces.txt: the traces the engine gave before its stepping was
// made cheaper. Every float must stay the very number it was (the runner's dumps compare them).
//
// SOLVARN_WRITE_ACTION_TRACES=1 writes the file anew instead (only ever from a known-good engine).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions_ease.h"
#include "engine/actions_instant.h"
#include "engine/actions_interval.h"
#include "engine_fixture.h"

namespace {

using namespace eng;

// Built from the path of this source file, so the traces lie beside it and not with the built
// test.
const std::filesystem::path kTraces =
    std::filesystem::path(__FILE__).parent_path() / "action_traces.txt";

// The %a form writes the exact binary value without decimal rounding, so two floats that differ in
// their last bit, or 0 and -0, give different text; 3.25 comes out as 0x1.ap+1 with glibc.
// Widening to double loses nothing.
std::string hex(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

struct Composition {
    // Heads the composition's block in the trace file and is the key it is looked up by, so no two
    // compositions may share a name: readTraces would join their blocks.
    const char* name;
    // Runs the actions on `node` (a child of `scene`); `note` records a callback's event.
    std::function<void(Node* node, Node* scene, const std::function<void(std::string)>& note)> run;
    std::vector<float> frames;  // the frame times, in order
};

std::vector<float> frames(int count, float dt) {
    return std::vector<float>(static_cast<std::size_t>(count), dt);
}

// Uneven frames: a steady 60, a hitch, a slow stretch, a very long frame, a fast display.
std::vector<float> unevenFrames() {
    std::vector<float> out;
    // Ten rounds of the seven-frame pattern, about 0.99 s each, make roughly 9.9 s. The 0.7 s
    // frame is longer than any single part of the compositions that use this, so while they run it
    // has to cross from one part into the next.
    for (int i = 0; i < 70; ++i) {
        const float pattern[] = {1.0f / 60,  1.0f / 60, 1.0f / 30, 0.2f,
                                 1.0f / 144, 1.0f / 60, 0.7f};
        out.push_back(pattern[i % 7]);
    }
    return out;
}

std::string traceOf(const Composition& composition) {
    headless::HeadlessApp app;
    Scene* scene = Scene::create();
    app.director().runWithScene(scene);
    app.step();
    // The reference keeps the node readable after RemoveSelf has taken it off the scene; without
    // it the remaining lines of that trace would read a destroyed node.
    RefPtr<Node> node = Node::create();
    node->setPosition(3.25f, -7.5f);
    scene->addChild(node.get());
    std::ostringstream trace;
    std::vector<std::string> events;
    // The function built here for `note` is a temporary that ends with this call, while the
    // callbacks fire in later frames, so the compositions must capture it by copy. The events
    // vector it writes to lasts until the trace is done.
    composition.run(node.get(), scene, [&](std::string event) { events.push_back(event); });
    for (std::size_t frame = 0; frame < composition.frames.size(); ++frame) {
        app.director().mainLoopStep(composition.frames[frame]);
        // The field order is part of the file format: frame index, x, y, both scales, rotation,
        // opacity, red, running actions, on or off the parent, then the frame's events. The int
        // casts write opacity and red as numbers even if their types are character-sized.
        trace << frame << ' ' << hex(node->getPositionX()) << ' ' << hex(node->getPositionY())
              << ' ' << hex(node->getScaleX()) << ' ' << hex(node->getScaleY()) << ' '
              << hex(node->getRotation()) << ' ' << int(node->getOpacity()) << ' '
              << int(node->getColor().r) << ' ' << node->getNumberOfRunningActions() << ' '
              << (node->getParent() ? "on" : "off");
        // An event lands on the line of the frame that fired it, in firing order; clearing the
        // list afterwards keeps it off the next line.
        for (const std::string& event : events) trace << ' ' << event;
        events.clear();
        trace << '\n';
    }
    return trace.str();
}

using Note = std::function<void(std::string)>;

const Composition kCompositions[] = {
    {"sequence_in_repeat_forever",
     [](Node* node, Node*, const Note&) {
         node->runAction(RepeatForever::create(
             Sequence::create(MoveBy::create(0.5f, {5, 0}), MoveBy::create(0.5f, {-5, 0}))));
     },
     frames(130, 1.0f / 60)},
    {"sequence_in_repeat_forever_uneven",
     [](Node* node, Node*, const Note&) {
         node->runAction(RepeatForever::create(
             Sequence::create(MoveBy::create(0.3f, {7.5f, 1}), DelayTime::create(0.1f),
                              MoveBy::create(0.45f, {-7.5f, -1}))));
     },
     unevenFrames()},
    {"repeat_of_a_sequence",
     [](Node* node, Node*, const Note& note) {
         // A round lasts 0.45 s, the four together 1.8 s. The frame at index 13 spans about 1.28 s
         // to 1.98 s, so the end of the third round and the whole fourth fall into that single
         // frame.
         node->runAction(Repeat::create(
             Sequence::create(MoveBy::create(0.25f, {10, 3}), ScaleBy::create(0.2f, 1.5f),
                              CallFunc::create([note] { note("round"); })),
             4));
     },
     unevenFrames()},
    {"spawn",
     [](Node* node, Node*, const Note& note) {
         node->runAction(Spawn::create(
             MoveBy::create(1.1f, {40, -20}), RotateBy::create(0.8f, 270), FadeTo::create(0.6f, 30),
             Sequence::create(DelayTime::create(0.3f), TintTo::create(0.4f, 200, 10, 90),
                              CallFunc::create([note] { note("tinted"); }))));
     },
     frames(90, 1.0f / 60)},
    {"nested_sequences_and_eases",
     [](Node* node, Node*, const Note& note) {
         node->runAction(
             Sequence::create(Sequence::create(EaseIn::create(MoveBy::create(0.4f, {30, 0}), 2.5f),
                                               CallFunc::create([note] { note("first"); })),
                              Sequence::create(JumpBy::create(0.5f, {-10, 0}, 12, 2),
                                               EaseOut::create(MoveTo::create(0.35f, {1, 2}), 3)),
                              RotateTo::create(0.3f, -120)));
     },
     unevenFrames()},
    {"repeat_forever_at_speed",
     [](Node* node, Node*, const Note&) {
         node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.05f, 2),
                                                                ScaleTo::create(0.05f, 0.5f),
                                                                RotateBy::create(0.07f, 33))));
     },
     frames(80, 1.0f / 24)},
    {"callback_stops_and_starts_actions",
     [](Node* node, Node*, const Note& note) {
         Action* drift = node->runAction(RepeatForever::create(MoveBy::create(0.2f, {1, 1})));
         drift->setTag(7);
         node->runAction(
             Sequence::create(MoveBy::create(0.3f, {0, 20}), CallFunc::create([node, note] {
                                  // The callback stops one action and starts another on the very
                                  // node whose actions are being stepped, about 18 frames in; the
                                  // sequence it belongs to must carry on to its last move.
                                  note("swap");
                                  node->stopActionByTag(7);
                                  node->runAction(RepeatForever::create(Sequence::create(
                                      RotateBy::create(0.1f, 10), FadeTo::create(0.1f, 128))));
                              }),
                              MoveBy::create(0.3f, {0, -20})));
     },
     frames(60, 1.0f / 60)},
    {"callback_stops_everything",
     [](Node* node, Node*, const Note& note) {
         node->runAction(RepeatForever::create(MoveBy::create(0.5f, {2, 0})));
         node->runAction(Sequence::create(MoveBy::create(0.25f, {0, 4}),
                                          CallFunc::create([node, note] {
                                              note("stop");
                                              node->stopAllActions();
                                          }),
                                          MoveBy::create(0.25f, {0, -4})));
         node->runAction(RepeatForever::create(ScaleBy::create(0.1f, 1.01f)));
     },
     frames(40, 1.0f / 60)},
    {"node_removed_mid_step",
     [](Node* node, Node*, const Note& note) {
         node->runAction(RepeatForever::create(MoveBy::create(0.3f, {3, 0})));
         // RemoveSelf comes at 0.2 s of the 0.5 s traced, so the later lines show the node off its
         // parent and the last move without effect.
         node->runAction(Sequence::create(MoveBy::create(0.2f, {0, 6}),
                                          CallFunc::create([note] { note("remove"); }),
                                          RemoveSelf::create(), MoveBy::create(0.2f, {0, -6})));
     },
     frames(30, 1.0f / 60)},
    {"moved_by_game_code_between_frames",
     [](Node* node, Node*, const Note&) {
         node->runAction(RepeatForever::create(
             Sequence::create(MoveBy::create(0.2f, {4, 0}), MoveBy::create(0.2f, {-4, 0}))));
         node->runAction(MoveBy::create(0.5f, {0, 9}));
         // The nudge of 0.125 is exact in binary. It shifts x between steps, so an action that
         // wrote its own absolute x would wipe it out and change the trace.
         node->schedule([node](float) { node->setPositionX(node->getPositionX() + 0.125f); }, 0,
                        "nudge");
     },
     frames(45, 1.0f / 60)},
};

// Splits the file at its "== " headers into blocks keyed by name. A missing file gives an empty
// map, which the test reports.
std::map<std::string, std::string> readTraces() {
    std::map<std::string, std::string> traces;
    std::ifstream in(kTraces);
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            name = line.substr(3);
        } else {
            // getline drops the newline, so it is put back to make the block match the text
            // traceOf returns.
            traces[name] += line + '\n';
        }
    }
    return traces;
}

TEST(ActionTraces, EveryCompositionStepsToTheSameFloatsFrameByFrame) {
    // Only the variable's presence counts, whatever its value. The run ends as skipped, so writing
    // new traces can't pass for a comparison.
    if (std::getenv("SOLVARN_WRITE_ACTION_TRACES")) {
        std::ofstream out(kTraces);
        for (const Composition& composition : kCompositions)
            out << "== " << composition.name << '\n' << traceOf(composition);
        GTEST_SKIP() << "wrote " << kTraces;
    }
    const auto expected = readTraces();
    ASSERT_FALSE(expected.empty()) << "no traces in " << kTraces;
    for (const Composition& composition : kCompositions) {
        SCOPED_TRACE(composition.name);
        const auto it = expected.find(composition.name);
        ASSERT_NE(it, expected.end());
        std::istringstream want(it->second), got(traceOf(composition));
        std::string wantLine, gotLine;
        // Stops at the first differing frame, as later ones build on its state. The failed
        // assertion also leaves the compositions after this one unrun.
        while (std::getline(want, wantLine)) {
            ASSERT_TRUE(std::getline(got, gotLine)) << "missing frame: " << wantLine;
            ASSERT_EQ(gotLine, wantLine);  // the first frame that differs
        }
        EXPECT_FALSE(std::getline(got, gotLine)) << "extra frame: " << gotLine;
    }
}

}  // namespace
