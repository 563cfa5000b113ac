// Sets the suite's environment up before its first test (not when the tests are only
// listed). Built once per level, VQ_TEST_ENVIRONMENT_LEVEL naming it.
#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace vq::test {
namespace {

class SuiteEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestEnvironment::SetUp(TestEnvironment::Level::VQ_TEST_ENVIRONMENT_LEVEL); }
};

[[maybe_unused]] ::testing::Environment* const kSuiteEnvironment =
    ::testing::AddGlobalTestEnvironment(new SuiteEnvironment);

}  // namespace
}  // namespace vq::test
