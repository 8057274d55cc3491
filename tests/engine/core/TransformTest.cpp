/*
 * Checks the transform hierarchy through its public calls on small trees of named objects, with
 * expected values worked out by hand. The fixture supplies the scene, and most cases hang a child
 * under a parent whose turn and scale make a wrong order of operations visible. Values are set
 * locally or in world space and read back the other way, across changes of parent and after
 * changes higher up the tree. The last case is about the child list itself: its order, its links
 * and its reserved room.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Absolute tolerance. Neighbouring floats near 102, the largest coordinate expected here, lie
// about 0.000008 apart, so this leaves room for several rounded steps.
constexpr float Eps = 1e-4f;

// Compares each axis on its own, so one failure still lets the other axes report.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, Eps);
    EXPECT_NEAR(actual.y, expected.y, Eps);
    EXPECT_NEAR(actual.z, expected.z, Eps);
}

// GoogleTest builds a new fixture for each TEST_F, so every test starts with its own scene and may
// reuse names such as "parent".
class TransformTest : public ::testing::Test {
  protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent)->transform();
    }
    // A parent at (10, 0), turned 90 degrees about z and scaled by 2.
    Transform* TurnedParent() {
        Transform* p = Make("parent");
        p->SetLocalPosition({10, 0, 0});
        p->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        p->SetLocalScale({2, 2, 2});
        return p;
    }
    Scene scene;
};
}  // namespace

TEST_F(TransformTest, ChildWorldValuesComeFromScaleThenRotationThenPosition) {
    Transform* parent = TurnedParent();
    Transform* child = Make("child", parent);
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalScale({3, 1, 1});
    // The local point (1, 0) is scaled to (2, 0), turned to (0, 2), then moved to (10, 2). Turning
    // or scaling after the move would give another place.
    ExpectNear(child->position(), {10, 2, 0});
    ExpectNear(child->lossyScale(), {6, 2, 2});
    ExpectNear(child->right(), {0, 1, 0});
    ExpectNear(child->up(), {-1, 0, 0});
    EXPECT_NEAR(child->rotation().zDegrees(), 90, Eps);
    child->SetPosition({10, -4, 0});
    // The inverse path: (10, -4) less the parent's place is (0, -4), turned back by 90 degrees it
    // is (-4, 0), and halved it is (-2, 0).
    ExpectNear(child->localPosition(), {-2, 0, 0});
    child->SetRotation(Quaternion::Euler(0, 0, 30));
    // World 30 less the parent's 90 gives -60; the angle is expected with its sign, not as 300.
    EXPECT_NEAR(child->localRotation().zDegrees(), -60, Eps);
}

TEST_F(TransformTest, PointsRoundTripThroughTheWorld) {
    Transform* parent = TurnedParent();
    Transform* child = Make("child", parent);
    child->SetLocalPosition({0.5f, -1, 0});
    child->SetLocalRotation(Quaternion::Euler(0, 0, 33));
    // Both orders are tried for each point, so neither direction can hide an error that the other
    // merely undoes.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.25f, 0}}) {
        ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
        ExpectNear(child->TransformPoint(child->InverseTransformPoint(p)), p);
    }
    ExpectNear(child->TransformPoint({0, 0, 0}), child->position());
    ExpectNear(parent->TransformVector({1, 0, 0}), {0, 2, 0});  // no translation
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceOrTheLocalValues) {
    Transform* parent = TurnedParent();
    Transform* kept = Make("kept");
    kept->SetPosition({3, 4, 0});
    kept->SetRotation(Quaternion::Euler(0, 0, 30));
    kept->SetParent(parent);
    ExpectNear(kept->position(), {3, 4, 0});
    EXPECT_NEAR(kept->rotation().zDegrees(), 30, Eps);
    // The parent doubles everything, so keeping a world scale of 1 takes a local scale of 0.5.
    // Leaving the parent must bring that back to 1, as checked below.
    ExpectNear(kept->lossyScale(), {1, 1, 1});
    kept->SetParent(nullptr);
    ExpectNear(kept->position(), {3, 4, 0});
    ExpectNear(kept->localScale(), {1, 1, 1});

    Transform* moved = Make("moved");
    moved->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world place changes, from (1, 0) to (10, 2).
    moved->SetParent(parent, false);
    ExpectNear(moved->localPosition(), {1, 0, 0});
    ExpectNear(moved->position(), {10, 2, 0});
    ASSERT_EQ(parent->childCount(), 1);  // kept has left again
    EXPECT_EQ(parent->GetChild(0), moved);

    parent->SetParent(moved);  // would make a loop: refused
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, CachedMatrixFollowsParentAndGrandparentChanges) {
    Transform* grand = Make("grand");
    Transform* parent = Make("parent", grand);
    Transform* child = Make("child", parent);
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {1, 0, 0});  // cached now
    parent->SetLocalPosition({0, 5, 0});
    ExpectNear(child->position(), {1, 5, 0});
    ExpectNear(parent->position(), {0, 5, 0});  // the parent alone read again, the child stays dirty
    // Two changes are made before the next read, and both must reach the grandchild: (1, 5)
    // doubled is (2, 10), then moved by 100 it is (102, 10).
    grand->SetLocalScale({2, 2, 2});
    grand->SetLocalPosition({100, 0, 0});
    ExpectNear(child->position(), {102, 10, 0});
    grand->SetLocalRotation(Quaternion::Euler(0, 0, 180));
    // The half turn negates the offset (2, 10) from the grandparent, and 100 - 2 gives 98.
    ExpectNear(child->position(), {98, -10, 0});
    ExpectNear(child->localToWorldMatrix().GetColumn3(3), child->position());
}

// Pools reserve room in the object their copies are put under; the room must change nothing about the
// children there, and copies moved in and out of it keep their order and their parent links.
TEST_F(TransformTest, ReservedChildRoomKeepsOrderAndReparentingWorks) {
    Transform* place = Make("place");
    Transform* first = Make("first", place);
    Transform* second = Make("second", place);
    Transform* pool = Make("pool");
    Transform* copies[3] = {Make("a", pool), Make("b", pool), Make("c", pool)};

    place->ReserveChildren(place->childCount() + 3);
    place->ReserveChildren(1);  // less than it holds: nothing is lost
    ASSERT_EQ(place->childCount(), 2);
    EXPECT_EQ(place->GetChild(0), first);
    EXPECT_EQ(place->GetChild(1), second);

    // The order is now first, second, a, b, c. Moving a to the end gives first, second, b, c, a,
    // and returning c to the pool leaves first, second, b, a.
    for (Transform* c : copies) c->SetParent(place);
    copies[0]->SetAsLastSibling();
    copies[2]->SetParent(pool);
    const Transform* expected[] = {first, second, copies[1], copies[0]};
    // Fatal on a mismatch, because the loop below indexes four children.
    ASSERT_EQ(place->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(place->GetChild(i), expected[i]) << i;
        EXPECT_EQ(place->GetChild(i)->parent(), place);
        EXPECT_EQ(place->GetChild(i)->GetSiblingIndex(), i);
    }
    ASSERT_EQ(pool->childCount(), 1);
    EXPECT_EQ(pool->GetChild(0), copies[2]);
}
