// The test programs' main. Every test starts and ends with TestResets::ResetAll, so what one test leaves in
// the process's singletons and slots cannot reach the next, whatever the order. In play, an exception in a
// frame, a routine or a task is logged and the game goes on; in a test that would hide the fault. So every
// error line logged while no LogCapture watches the log fails the running test, with the line in the failure.
// A test that expects an error line watches for it through a LogCapture (and should check it is there).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

namespace {

struct UnwatchedErrors final : plat::ILogSink {
    std::vector<std::string> lines;
    void Write(plat::LogLevel level, std::string_view message) override {
        if (level == plat::LogLevel::Error && !plat::LogCapture::Watching()) lines.emplace_back(message);
    }
};

class EachTest final : public testing::EmptyTestEventListener {
public:
    explicit EachTest(std::shared_ptr<UnwatchedErrors> errors) : errors_(std::move(errors)) {}
    void OnTestStart(const testing::TestInfo&) override {
        plat::TestResets::ResetAll();
        errors_->lines.clear();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        for (const auto& line : errors_->lines)
            ADD_FAILURE() << "error logged with no LogCapture watching: " << line;
        errors_->lines.clear();
        plat::TestResets::ResetAll();
    }

private:
    std::shared_ptr<UnwatchedErrors> errors_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto errors = std::make_shared<UnwatchedErrors>();
    plat::Log::AddSink(errors);
    testing::UnitTest::GetInstance()->listeners().Append(new EachTest(errors));
    return RUN_ALL_TESTS();
}
