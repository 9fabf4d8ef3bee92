/*
 * Arranges a node's children in equal cells and reports the room they need. The horizontal input
 * pass refreshes the base class's child list, which the later passes reuse, so it has to run
 * first. A flexible grid derives its row count from the node's width, so that width must be
 * settled before the vertical input pass. The x placing pass only sizes the children; the y pass
 * positions them on both axes through the overridable PlaceChild.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up so that leftover children get a column: 7 children in 3 rows give 3 columns.
        // The 0.001 keeps float error in an exact quotient from adding an empty column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        // Prefers a roughly square block, so 7 children ask for 3 columns, while the minimum stays
        // at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(GetPadding().horizontal());
    // Each column brings a gap and the last gap is taken off again: 3 columns of 100 with spacing
    // 10 ask for 320 plus padding. The -1 leaves flexible size without an opinion.
    SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          pad + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        // Counts the columns that fit the width set by the x pass. One spacing is added because
        // the last column needs no gap: width 320, cells of 100 and spacing 10 give 330 / 110 = 3,
        // so 7 children need 3 rows.
        const float width = OwnRect().Size().x;
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - GetPadding().horizontal() + m_spacing.x + 0.001f) /
                                           (m_cellSize.x + m_spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(perRow)));
    }
    // Minimum and preferred height are equal, because the row count is already fixed by this
    // point.
    const float height = GetPadding().vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::PlaceChild(RectTransform& child, int axis, float pos, float size, int, int) {
    SetChildAlongAxis(child, axis, pos, size);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes are set in the x pass; positions need both axes and come in the y pass.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(m_cellSize);
        }
        return;
    }
    // The clamps below use n as an upper bound, which must not be less than 1.
    if (n == 0) {
        return;
    }
    const glm::vec2 size = OwnRect().Size();
    auto fit = [&](float extent, int padding, float spacing, float cell) {
        // Avoids dividing by zero or a negative step; the clamps below cut the huge count down to
        // what the children fill.
        if (cell + spacing <= 0) {
            return INT_MAX;
        }
        return std::max(
            1, static_cast<int>(std::floor((extent - padding + spacing + 0.001f) / (cell + spacing))));
    };
    int cellsX = fit(size.x, GetPadding().horizontal(), m_spacing.x, m_cellSize.x);
    int cellsY = fit(size.y, GetPadding().vertical(), m_spacing.y, m_cellSize.y);
    // A fixed count replaces the fitted one even when the cells then overflow the rectangle; the
    // other count follows from the number of children.
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        cellsY = static_cast<int>(std::ceil(n / static_cast<float>(cellsX) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        cellsX = static_cast<int>(std::ceil(n / static_cast<float>(cellsY) - 0.001f));
    }
    int perMain, usedX, usedY;
    if (m_startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts only the columns and rows that are filled, so alignment works on the visible
        // block: 2 children with room for 5 columns use 2.
        usedX = std::clamp(cellsX, 1, n);
        usedY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    } else {
        perMain = cellsY;
        usedY = std::clamp(cellsY, 1, n);
        usedX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    }
    const glm::vec2 required(usedX * m_cellSize.x + (usedX - 1) * m_spacing.x,
                             usedY * m_cellSize.y + (usedY - 1) * m_spacing.y);
    const glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    const int corner = static_cast<int>(m_startCorner);
    for (int i = 0; i < n; ++i) {
        int column, row;
        if (m_startAxis == Axis::Horizontal) {
            column = i % perMain;
            row = i / perMain;
        } else {
            row = i % perMain;
            column = i / perMain;
        }
        // Odd corner values are the right-hand ones, so columns are mirrored within the used
        // block: with 3 used, column 0 becomes 2.
        if (corner % 2 == 1) {
            column = usedX - 1 - column;
        }
        // Corner values 2 and 3 are the lower ones and mirror the rows in the same way.
        if (corner / 2 == 1) {
            row = usedY - 1 - row;
        }
        PlaceChild(*children[i], 0, start.x + (m_cellSize.x + m_spacing.x) * column, m_cellSize.x, i, n);
        PlaceChild(*children[i], 1, start.y + (m_cellSize.y + m_spacing.y) * row, m_cellSize.y, i, n);
    }
}

}  // namespace engine
