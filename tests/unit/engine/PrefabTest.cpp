/*
 * Covers building node trees from prefab JSON and loading assets by key from a list of root
 * directories. The prefab tests register a small component, instantiate trees under a parent node
 * and check fields, references and error texts. The asset tests reuse that registry, because
 * loading a prefab also checks its component types. They write real files to a temporary
 * directory, then load them either at once with LoadNow or through callbacks that a later Update
 * delivers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Counts Awake calls across all Labels, since a failed build leaves no node to ask. SetUp resets
// it for each test.
int g_awakes = 0;

class Label : public Component {
public:
    void Awake() override { ++g_awakes; }
    std::string text;
    float size = 12;
    Node* target = nullptr;
};

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_awakes = 0;
        // Connects JSON field names to members. A field left out is no error, and one that is not
        // named here is refused as unknown. The node path arrives through a callback because the
        // reader looks up the node itself.
        registry.Register<Label>("Label", [](Label& l, FieldReader& f) {
            f.String("text", l.text);
            f.Float("size", l.size);
            f.NodePath("target", [&l](Node* n) { l.target = n; });
        });
    }
    ComponentRegistry registry;
    Scene scene;
};

// The parse throws on invalid JSON, so the malformed cases below are valid JSON with wrong
// content.
std::shared_ptr<const nlohmann::json> Tree(const char* text) {
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
}

TEST_F(PrefabTest, BuildsTreeWithRectsComponentsAndReferences) {
    // The Label names its target before the children appear in the text, so the reference cannot
    // depend on the order of keys. The path starts at the node that carries the component.
    auto tree =
        Tree(R"({"name": "Form", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Label", "text": "hi", "target": "Body/Deep"}],
        "children": [{"name": "Body", "active": false, "static": true, "transform": {"scale": [2, 2, 2]},
                      "children": [{"name": "Deep"}]}]})");
    Node& parent = scene.CreateRoot("parent");
    std::string error;
    Node* form = Prefab::Instantiate(tree, "Form.prefab", parent, &error, registry);
    ASSERT_NE(form, nullptr) << error;
    EXPECT_EQ(g_awakes, 1);
    auto* label = form->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "hi");
    EXPECT_EQ(label->target, form->Find("Body")->Find("Deep"));
    EXPECT_FALSE(form->Find("Body")->ActiveSelf());
    EXPECT_TRUE(form->Find("Body")->IsStatic());
    // The static flag belongs to the node that sets it and does not spread to its parent.
    EXPECT_FALSE(form->IsStatic());
    EXPECT_EQ(form->Find("Body")->LocalScale().x, 2);
    ASSERT_NE(form->Rect(), nullptr);
    EXPECT_EQ(form->Rect()->AnchorMax(), glm::vec2(1, 1));

    Node* copy = Prefab::Clone(*form, parent, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(parent.ChildCount(), 2u);
    // The copy must point at its own "Deep"; a plain copy of the pointer would still lead into the
    // original tree.
    EXPECT_EQ(copy->GetComponent<Label>()->target, copy->Find("Body")->Find("Deep"));
    EXPECT_TRUE(copy->Find("Body")->IsStatic());
}

TEST_F(PrefabTest, MalformedPrefabsFailWithFileAndNodeAndBuildNothing) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each tree breaks one rule, and the expected text is just a part of the message. In the first
    // the fault is in a child, so the message must give the path "A/B" and not merely the name.
    const Case cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "prefab 'Bad.prefab', node 'A/B': unknown component type 'Nope'"},
        {R"({"name": "A", "components": [{"type": "Label", "size": "big"}]})",
         "node 'A': Label: field 'size' must be a number"},
        {R"({"name": "A", "components": [{"type": "Label", "colour": 1}]})", "unknown field 'colour'"},
        {R"({"name": "A", "components": [{"type": "Label", "target": "Missing"}]})", "no node at 'Missing'"},
        {R"({"name": "A", "rect": {"pivot": [1]}})", "rect: field 'pivot' must be [x, y]"},
        {R"({"name": "A", "children": [{"active": true}]})", "needs a non-empty \"name\""},
        {R"({"name": "A", "childs": []})", "unknown key 'childs'"},
        {R"({"name": "A", "static": "yes"})", "node 'A': \"static\" must be true or false"},
    };
    Node& parent = scene.CreateRoot("parent");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Prefab::Instantiate(Tree(c.json), "Bad.prefab", parent, &error, registry), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // A failure must not leave a half-built tree under the parent or wake a component.
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(g_awakes, 0);
}

class AssetDatabaseTest : public PrefabTest {
protected:
    void SetUp() override {
        PrefabTest::SetUp();
        // The process id keeps test processes that run at the same time apart; the removal below
        // clears what an earlier run with the same id may have left.
        dir = std::filesystem::path(testing::TempDir()) / ("assets_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Write("shipped/Assets/UI/Good.prefab", R"({"name": "Good", "components": [{"type": "Label"}]})");
        Write("shipped/Assets/UI/Bad.prefab", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
        Write("shipped/Assets/Data/Grid.asset", R"({"points": [1, 2]})");
        Write("shipped/Assets/Data/Note.txt", "shipped");
        Write("updated/Assets/Data/Note.txt", "updated");
        // Lies beside the two roots, not in them, so it can be reached only by climbing out with
        // ".." or through a link.
        Write("outside.txt", "secret");
        // Roots are searched in the order they are added: "updated" wins for Note.txt, and files
        // it lacks come from "shipped".
        db.AddRoot(dir / "updated");
        db.AddRoot(dir / "shipped");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir / rel) << text;
    }
    std::filesystem::path dir;
    // Keeps a pointer to the registry of the base class, which is built before this member and
    // destroyed after it.
    AssetDatabase db{&registry};
};

TEST_F(AssetDatabaseTest, LoadsCompleteOnALaterUpdateWithAssetOrError) {
    std::shared_ptr<Asset> loaded;
    std::string failure;
    // Sets the current frame to 1, so that the requests below count as made in that frame.
    db.Update(1);
    db.LoadAsset("Assets/UI/Good.prefab", {[&](const auto& a) { loaded = a; }, {}});
    db.LoadAsset("Assets/UI/Bad.prefab",
                 {{}, [&](const std::string&, const std::string& e) { failure = e; }});
    EXPECT_TRUE(db.IsLoading("Assets/UI/Good.prefab"));
    // The same frame number again must deliver nothing, however ready the asset is; callers can
    // rely on callbacks never running in the frame of their request.
    db.Update(1);
    EXPECT_EQ(loaded, nullptr) << "never in the frame of the request";
    db.Update(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Kind(), AssetKind::Prefab);
    EXPECT_NE(failure.find("prefab 'Assets/UI/Bad.prefab', node 'Bad': unknown component type 'Nope'"),
              std::string::npos)
        << failure;
    EXPECT_FALSE(db.IsLoading("Assets/UI/Good.prefab"));
}

TEST_F(AssetDatabaseTest, ReadWriteAreaWinsAndDataAssetsParse) {
    std::string error;
    // The file's extension decides the asset class; the cast gives null if the wrong one was made.
    auto note = std::dynamic_pointer_cast<TextAsset>(db.LoadNow("Assets/Data/Note.txt", &error));
    ASSERT_NE(note, nullptr) << error;
    EXPECT_EQ(note->Bytes(), "updated");
    auto grid = std::dynamic_pointer_cast<DataAsset>(db.LoadNow("Assets/Data/Grid.asset", &error));
    ASSERT_NE(grid, nullptr) << error;
    EXPECT_EQ(grid->Data()["points"][1], 2);
}

TEST_F(AssetDatabaseTest, KeysThatLeaveTheContentAreRefused) {
    // The form of the key is what counts: "Assets/./Data/Note.txt" would lead to an existing file
    // once simplified, and is still refused.
    for (const char* key : {"../outside.txt", "Assets/../../outside.txt", "/etc/passwd", "Assets//Note.txt",
                            "Assets/./Data/Note.txt", "C:/x.txt", "Assets\\Data\\Note.txt", ""}) {
        std::string error;
        EXPECT_EQ(db.LoadNow(key, &error), nullptr) << key;
        EXPECT_FALSE(error.empty()) << key;
    }
    std::string error;
    // From either root this climbs to the outside.txt that SetUp wrote. As that file exists, the
    // message has to show that the key was refused, not that nothing was found.
    EXPECT_EQ(db.LoadNow("Assets/../../outside.txt", &error), nullptr);
    EXPECT_NE(error.find("may not contain '..'"), std::string::npos) << error;
    db.LoadNow("Assets/Missing.txt", &error);
    // An exact match, so the text left from the call before must be replaced, not added to.
    EXPECT_EQ(error, "asset 'Assets/Missing.txt' not found");
}

TEST_F(AssetDatabaseTest, LinksOutOfTheRootAreRefused) {
    // The key itself breaks no rule and the link's target exists, so the refusal has to come from
    // following the link and comparing where it ends with the root.
    std::filesystem::create_symlink(dir / "outside.txt", dir / "shipped/Assets/Data/Link.txt");
    std::string error;
    EXPECT_EQ(db.LoadNow("Assets/Data/Link.txt", &error), nullptr);
    EXPECT_NE(error.find("leads outside the content"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
