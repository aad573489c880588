#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "app/MyJni.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "shell/shell_fixture.h"

namespace {

using HostBridge = ShellTest;

// What a wrapper gave back, as text, so one table covers every result type.
struct WrapperCase {
    const char* method;
    const char* signature;
    // The expected log text without its "ktGame: " prefix, which the test adds.
    const char* failureLine;
    std::function<std::string()> call;
    // What call must give when the method is missing, in the same text form.
    std::string fallback;
};

// Spells a bool the way the fallback column does, so both sides compare as strings.
std::string boolText(bool b) {
    return b ? "true" : "false";
}

// Wrappers without a result return an empty string here, so for them the fallback comparison holds
// in either case and the failure line in the log is the real check.
const WrapperCase kWrappers[] = {
    {"moreGame", "()V", "moregame调用失败",
     [] {
         MyJni::moreGame();
         return std::string();
     },
     ""},
    {"isShowMore", "()Z", "isShowMore调用失败", [] { return boolText(MyJni::isShowMore()); },
     "false"},
    {"getAboutString", "()Ljava/lang/String;", "getAboutString调用失败",
     [] { return MyJni::getAboutString(); }, ""},
    {"showCustomerService", "()V", "showCustomerService调用失败",
     [] {
         MyJni::showCustomerService();
         return std::string();
     },
     ""},
    {"exit", "()V", "exit调用失败",
     [] {
         MyJni::exit();
         return std::string();
     },
     ""},
};

TEST_F(HostBridge, EveryWrapperTakesTheFailurePathWhenTheMethodIsMissing) {
    for (const WrapperCase& wrapper : kWrappers) {
        SCOPED_TRACE(wrapper.method);
        // Puts back what the previous round removed, so exactly one method of this table is
        // missing at a time.
        host::restoreDesktopHost();
        // Asserting the removal matters: a mistyped signature would leave the method in place and
        // the wrapper would reach the host.
        ASSERT_TRUE(
            host::removeStaticMethod(host::kActivityClass, wrapper.method, wrapper.signature));
        EXPECT_EQ(wrapper.call(), wrapper.fallback);
        EXPECT_TRUE(log.contains(std::string("ktGame: ") + wrapper.failureLine));
    }
    // the missing exit did not end the engine
    frame();
    EXPECT_FALSE(director.isEnded());
}

TEST_F(HostBridge, WrappersReachTheDesktopHost) {
    EXPECT_FALSE(MyJni::isShowMore());
    const std::string about = MyJni::getAboutString();
    // The about text may change around the name, so only a part of it is looked for.
    EXPECT_NE(about.find("Solvarn"), std::string::npos);
    MyJni::moreGame();
    MyJni::showCustomerService();
    EXPECT_TRUE(log.contains("solvarnHost: moreGame: would open the more-games page"));
    EXPECT_TRUE(
        log.contains("solvarnHost: showCustomerService: would open the customer-service page"));
    // None of the wrappers called so far may have logged its failure line.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("调用失败"), std::string::npos);

    // The end of the director is checked after a frame, so the test does not depend on it
    // happening inside the call.
    MyJni::exit();
    frame();
    EXPECT_TRUE(director.isEnded());
}

TEST_F(HostBridge, LookUpNeedsTheExactSignature) {
    // The same name fails with another result type or under another class, because all three parts
    // make up the key.
    EXPECT_TRUE(host::findStaticMethod(host::kActivityClass, "isShowMore", "()Z"));
    EXPECT_FALSE(host::findStaticMethod(host::kActivityClass, "isShowMore", "()V"));
    EXPECT_FALSE(host::findStaticMethod(host::kSoundClass, "isShowMore", "()Z"));
    EXPECT_TRUE(host::findStaticMethod(host::kSoundClass, "playSE", "(I)V"));
    EXPECT_TRUE(host::findStaticMethod(host::kSoundClass, "init", "()V"));
}

TEST_F(HostBridge, GetDataAnswersFromTheSettings) {
    host::MethodRef getData = host::findStaticMethod(host::kActivityClass, "getData",
                                                     "(Ljava/lang/String;II)Ljava/lang/String;");
    ASSERT_TRUE(getData);
    host::setData("rankSeed", "1234");
    // std::get throws if the value holds another kind, so these lines check the result's type
    // along with its text. An unknown key gives an empty string, not an error.
    EXPECT_EQ(std::get<std::string>(getData->call({std::string("rankSeed"), 0, 0})), "1234");
    EXPECT_EQ(std::get<std::string>(getData->call({std::string("nothing"), 1, 2})), "");
    // arguments of the wrong kinds are refused, not handed to the host
    EXPECT_EQ(std::get<std::string>(getData->call({1, 0, 0})), "");
    // Too few arguments are turned down like wrong ones, with the empty result of the signature.
    EXPECT_EQ(std::get<std::string>(getData->call({std::string("rankSeed")})), "");
    EXPECT_TRUE(log.contains("solvarnHost: getData called with arguments of the wrong kinds"));
}

// The MethodRef keeps the method alive by itself: removal only stops later look-ups, while a
// caller that already holds one can still call it.
TEST_F(HostBridge, AFoundMethodOutlivesItsRemoval) {
    host::MethodRef about =
        host::findStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;");
    ASSERT_TRUE(about);
    host::removeStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;");
    EXPECT_FALSE(
        host::findStaticMethod(host::kActivityClass, "getAboutString", "()Ljava/lang/String;"));
    EXPECT_FALSE(std::get<std::string>(about->call()).empty());
}

TEST_F(HostBridge, AddedMethodsReplaceAndBadSignaturesAreRefused) {
    EXPECT_TRUE(host::addStaticMethod(host::kActivityClass, "isShowMore", "()Z",
                                      [](const host::Args&) { return host::Value(true); }));
    // Adding under a key that already exists replaces the body, and the wrapper sees the new one
    // on its next call.
    EXPECT_TRUE(MyJni::isShowMore());
    // a body answering the wrong kind gives the empty result of the signature
    host::addStaticMethod(host::kActivityClass, "isShowMore", "()Z",
                          [](const host::Args&) { return host::Value(7); });
    // The body answers the int 7 where ()Z promises a bool, so the caller gets false and not a
    // converted true.
    EXPECT_FALSE(MyJni::isShowMore());

    // J is not among the accepted kinds, so nothing is registered and the log names the signature,
    // class and method.
    EXPECT_FALSE(host::addStaticMethod(host::kActivityClass, "broken", "(J)V", {}));
    EXPECT_TRUE(log.contains("solvarnHost: bad signature (J)V for " +
                             std::string(host::kActivityClass) + ".broken"));
}

// For rows with valid set to false, arguments and result are only fillers; the test returns before
// comparing them.
struct SignatureCase {
    const char* text;
    bool valid;
    std::vector<host::Kind> arguments;
    host::Kind result;
};

class ParseSignature : public testing::TestWithParam<SignatureCase> {};

TEST_P(ParseSignature, ReadsTheKinds) {
    const SignatureCase& c = GetParam();
    host::Signature parsed;
    // Has to be an assertion: going on after a mismatch would compare the kinds of a signature
    // that was not parsed.
    ASSERT_EQ(host::parseSignature(c.text, parsed), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(parsed.arguments, c.arguments);
    EXPECT_EQ(parsed.result, c.result);
}

using host::Kind;
// The refused rows cover an empty text, a missing result, void as an argument, an unclosed
// argument list, text after the result, a class other than String and a class name without its
// semicolon.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSignature,
    testing::Values(
        SignatureCase{"()V", true, {}, Kind::Void}, SignatureCase{"()Z", true, {}, Kind::Bool},
        SignatureCase{"(I)V", true, {Kind::Int}, Kind::Void},
        SignatureCase{"(Ljava/lang/String;II)Ljava/lang/String;",
                      true,
                      {Kind::String, Kind::Int, Kind::Int},
                      Kind::String},
        SignatureCase{"", false, {}, Kind::Void}, SignatureCase{"()", false, {}, Kind::Void},
        SignatureCase{"(V)V", false, {}, Kind::Void}, SignatureCase{"(I", false, {}, Kind::Void},
        SignatureCase{"()VV", false, {}, Kind::Void},
        SignatureCase{"(Ljava/lang/Object;)V", false, {}, Kind::Void},
        SignatureCase{"(Ljava/lang/String)V", false, {}, Kind::Void}));

TEST_F(HostBridge, SoundClassPlaysEffectsOnlyAfterInit) {
    host::MethodRef playSE = host::findStaticMethod(host::kSoundClass, "playSE", "(I)V");
    host::MethodRef init = host::findStaticMethod(host::kSoundClass, "init", "()V");
    ASSERT_TRUE(playSE && init);
    // Before init the effect is dropped with a log line. It is not queued either, since effect 31
    // shows up only once in the list at the end.
    playSE->call({31});
    EXPECT_TRUE(audio.effects.empty());
    EXPECT_TRUE(log.contains("solvarnHost: playSE: effect 31 before init"));

    init->call();
    EXPECT_TRUE(host::areEffectsPrepared());
    playSE->call({31});
    playSE->call({48});  // beyond the host's effects
    playSE->call({-1});
    // Of the three calls after init only 31 gets through; 48 and -1 lie outside the host's range.
    EXPECT_EQ(audio.effects, (std::vector<int>{31}));
    EXPECT_TRUE(log.contains("solvarnHost: playSE: no effect 48"));
}

}  // namespace
