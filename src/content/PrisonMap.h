#pragma once
// Where things stand in the prison, in world units on the ground plane (x right, z up on the
// map). One hall, 30 by 20: the cell block along the north wall with the attendance counter in
// front of it, the attendance machine at the top of the hall east of the cells, a wall across
// the middle with two swing doors, and in the south half the showers, the intake desk with its
// waiting area, the store room and the parcel room by the gate. The layout, the task templates
// and the camera all read these, so moving a site moves everything that belongs to it.

#include <glm/glm.hpp>

namespace content::map {

constexpr float kHalfWidth = 15.0f;
constexpr float kHalfDepth = 10.0f;

constexpr glm::vec3 kGuardStart{-1.0f, 0.0f, 3.0f};
constexpr glm::vec3 kMachineZone{7.0f, 0.0f, 5.0f};
constexpr glm::vec3 kMachine{7.0f, 0.0f, 6.6f};

// Cells: side by side from the west wall, doors on their south side sliding west.
constexpr int kCells = 5;
constexpr float kCellWidth = 2.4f;
constexpr float kCellFrontZ = 6.6f;
constexpr float kCellDoorWidth = 1.5f;
constexpr glm::vec3 CellCentre(int i) {
    return {-kHalfWidth + kCellWidth * (static_cast<float>(i) + 0.5f), 0.0f, 8.4f};
}
constexpr glm::vec3 CellDoor(int i) {
    return {CellCentre(i).x, 0.0f, kCellFrontZ};
}
// Just outside a cell's door, on the corridor.
constexpr glm::vec3 CellFront(int i) {
    return {CellCentre(i).x, 0.0f, kCellFrontZ - 1.0f};
}

// The wall across the hall and its two doorways.
constexpr float kMidWallZ = -1.0f;
constexpr float kDoorwayWidth = 2.2f;
constexpr glm::vec3 kWestDoor{-8.0f, 0.0f, kMidWallZ};
constexpr glm::vec3 kEastDoor{7.0f, 0.0f, kMidWallZ};

// Attendance: the prisoners line up north of the counter, the guard stands south of it.
constexpr glm::vec3 kCounter{-4.0f, 0.0f, 2.2f};
constexpr glm::vec2 kCounterSize{4.6f, 0.7f};
constexpr glm::vec3 kCounterSpot{-4.0f, 0.0f, 1.1f};
constexpr glm::vec3 kAttendanceArea{-4.0f, 0.0f, 1.6f};
constexpr glm::vec3 LineUpSpot(int i) {
    return {-5.8f + 1.2f * static_cast<float>(i), 0.0f, 3.4f};
}

// Intake: new prisoners come in through the gate and wait by the desk.
constexpr glm::vec3 kGate{12.0f, 0.0f, -kHalfDepth};
constexpr glm::vec3 kGateInside{12.0f, 0.0f, -8.8f};
constexpr glm::vec3 kWaitingArea{-4.5f, 0.0f, -6.5f};
constexpr glm::vec3 kIntakeDesk{-4.5f, 0.0f, -4.6f};
constexpr glm::vec3 kIntakeDeskSpot{-4.5f, 0.0f, -3.4f};

// Parcels: the pile by the gate, the table to open them on, the shelf for checked ones.
constexpr glm::vec3 kParcelPile{13.0f, 0.0f, -3.5f};
constexpr glm::vec3 kParcelTable{9.5f, 0.0f, -6.0f};
constexpr glm::vec3 kParcelShelf{5.5f, 0.0f, -9.3f};

// The places a prisoner may hide in, each a room of its own colour.
struct SearchRoom {
    const char* name;
    glm::vec3 centre;
    glm::vec2 size;
};
constexpr SearchRoom kSearchRooms[] = {{"Laundry", {12.0f, 0.0f, 7.8f}, {5.0f, 4.0f}},
                                       {"Showers", {-12.0f, 0.0f, -6.5f}, {5.0f, 6.0f}},
                                       {"Store room", {1.0f, 0.0f, -7.0f}, {4.0f, 4.5f}}};

// Where a riot may break out.
constexpr glm::vec3 kRiotPlaces[] = {
    {1.0f, 0.0f, 3.8f}, {12.0f, 0.0f, 1.2f}, {-10.0f, 0.0f, -3.2f}};

}  // namespace content::map
