#pragma once

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace hall {

// The "too few coins" panel of an offering screen ("WarnNomoney" with its "btnOK"): its button
// hides it and opens the bag for a top-up.
struct NoMoneyPanel {
    // Finds the panel under the form's root and wires its button.
    void Find(engine::Node& formRoot);
    void Show();
    void OnBtnNoMoney();

    engine::Node* WarnNomoney = nullptr;
    engine::Button* btnNomoney = nullptr;
};

}  // namespace hall
