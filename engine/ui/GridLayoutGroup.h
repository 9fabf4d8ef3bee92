/*
 * Declares a grid layout whose settings mark the layout for rebuild only when they change. The
 * layout passes share one placing routine, which takes the axis as a number. Subclasses can change
 * how a cell is applied, but not how its position is computed, by overriding PlaceChild.
 */
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in equal cells, filled from a start corner along a start axis.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order matters: placing reads the value modulo 2 as left or right and divided by 2 as
    // upper or lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const glm::vec2& CellSize() const { return m_cellSize; }
    void SetCellSize(const glm::vec2& v) { SetProperty(m_cellSize, v); }
    const glm::vec2& Spacing() const { return m_spacing; }
    void SetSpacing(const glm::vec2& v) { SetProperty(m_spacing, v); }
    Corner StartCorner() const { return m_startCorner; }
    void SetStartCorner(Corner c) { SetProperty(m_startCorner, c); }
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) { SetProperty(m_startAxis, a); }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint c) { SetProperty(m_constraint, c); }
    int ConstraintCount() const { return m_constraintCount; }
    // Kept at 1 or more because the layout divides the number of children by it.
    void SetConstraintCount(int n) { SetProperty(m_constraintCount, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    void SetCellsAlongAxis(int axis);
    // Puts child number index (of count) at pos with size along one axis; x is placed before y.
    virtual void PlaceChild(RectTransform& child, int axis, float pos, float size, int index, int count);

private:
    glm::vec2 m_cellSize{100, 100};
    glm::vec2 m_spacing{0, 0};
    Corner m_startCorner = Corner::UpperLeft;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    // Ignored while the constraint is Flexible.
    int m_constraintCount = 2;
};

}  // namespace engine
