#include <gtest/gtest.h>

#include <string>

#include "engine/scene/FieldReader.h"

namespace engine {
namespace {

// Stands for a component whose fields sit behind a getter and a setter.
class Dial {
public:
    float Level() const { return m_level; }
    void SetLevel(float level) {
        m_level = level;
        ++sets;
    }
    int sets = 0;

private:
    float m_level = 0.5f;
};

TEST(FieldReaderTest, APropertyIsReadThroughItsGetterAndSetter) {
    struct Row {
        const char* json;
        float level;
        bool ok;
    };
    const Row rows[] = {
        {R"({"level": 2})", 2.0f, true},
        // Left out: the object keeps its own value.
        {R"({})", 0.5f, true},
        {R"({"level": "high"})", 0.5f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const nlohmann::json object = nlohmann::json::parse(row.json);
        FieldReader f(object);
        Dial dial;
        f.Property(&FieldReader::Float, "level", dial, &Dial::Level, &Dial::SetLevel);
        EXPECT_FLOAT_EQ(dial.Level(), row.level);
        EXPECT_EQ(dial.sets, 1);
        EXPECT_EQ(f.Ok(), row.ok) << f.Error();
    }
}

}  // namespace
}  // namespace engine
