#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace ld {
namespace {

std::vector<int> tagsInDrawOrder(const Node& n) {
    std::vector<int> tags;
    for (const auto& c : n.getChildren()) {
        tags.push_back(c->getTag());
    }
    return tags;
}

TEST(NodeTest, ChildrenDrawByZOrderThenArrival) {
    auto root = Node::create();
    auto add = [&](int z, int tag) {
        auto n = Node::create();
        root->addChild(n.get(), z, tag);
        return n;
    };
    add(1, 10);
    add(0, 20);
    add(1, 30);
    auto moved = add(-1, 40);
    add(0, 50);
    EXPECT_EQ(tagsInDrawOrder(*root), (std::vector<int>{40, 20, 50, 10, 30}));
    // Reordering counts as a new arrival: it goes last among its new equals.
    moved->setLocalZOrder(1);
    EXPECT_EQ(tagsInDrawOrder(*root), (std::vector<int>{20, 50, 10, 30, 40}));
}

TEST(NodeTest, ParentKeepsChildAliveAndRemovalReleasesIt) {
    auto root = Node::create();
    Node* raw;
    {
        auto child = Node::create();
        raw = child.get();
        root->addChild(child.get(), 0, 7);
    }
    EXPECT_EQ(raw->refCount(), 1);
    EXPECT_EQ(root->getChildByTag(7), raw);
    EXPECT_EQ(raw->getParent(), root.get());

    RefPtr<Node> kept(raw);
    raw->removeFromParent();
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->refCount(), 1);
}

TEST(NodeTest, AddingAChildThatHasAParentIsRefused) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(c.get());
    b->addChild(c.get());
    EXPECT_EQ(c->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST(NodeTest, EnterAndExitFollowTheRunningTree) {
    auto root = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    child->addChild(grandchild.get());
    root->addChild(child.get());
    EXPECT_FALSE(grandchild->isRunning());
    root->onEnter();
    EXPECT_TRUE(grandchild->isRunning());
    auto late = Node::create();
    grandchild->addChild(late.get());
    EXPECT_TRUE(late->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
}

// A child's onEnter may remove a sibling or add one: the removed one does not enter, all the
// others do, for a few children and for many.
TEST(NodeTest, AChildEnteringMayRemoveOrAddSiblings) {
    struct Meddler : Node {
        Node* victim = nullptr;
        RefPtr<Node> newcomer;
        void onEnter() override {
            Node::onEnter();
            victim->removeFromParent();
            getParent()->addChild(newcomer.get());
        }
    };
    for (int n : {3, 12}) {
        SCOPED_TRACE(n);
        auto root = Node::create();
        RefPtr<Meddler> first(new Meddler);
        root->addChild(first.get());
        std::vector<RefPtr<Node>> rest;
        for (int i = 1; i < n; ++i) {
            rest.push_back(Node::create());
            root->addChild(rest.back().get());
        }
        first->victim = rest.back().get();
        first->newcomer = Node::create();
        root->onEnter();
        EXPECT_FALSE(rest.back()->isRunning());
        EXPECT_EQ(rest.back()->getParent(), nullptr);
        EXPECT_TRUE(first->newcomer->isRunning());
        for (size_t i = 0; i + 1 < rest.size(); ++i) {
            EXPECT_TRUE(rest[i]->isRunning()) << i;
        }
        EXPECT_EQ(root->getChildrenCount(), static_cast<size_t>(n));
        root->onExit();
        EXPECT_FALSE(first->newcomer->isRunning());
        EXPECT_FALSE(rest.front()->isRunning());
    }
}

TEST(NodeTest, WorldTransformAppliesAnchorScaleRotationAndParents) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child.get());

    // The child's centre sits at its position in the parent, scaled by the parent.
    Vec2 centre = child->convertToWorldSpace({10, 5});
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 70);
    Vec2 corner = child->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 100);
    EXPECT_FLOAT_EQ(corner.y, 60);

    // Positive rotation turns clockwise: the right edge moves down.
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpace({20, 5});
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 50, 1e-4);

    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 20, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST(NodeTest, DisplayedOpacityMultipliesAncestors) {
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b.get());
    a->setOpacity(128);
    b->setOpacity(255);
    EXPECT_EQ(b->getDisplayedOpacity(), 128);
    b->setOpacity(128);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

TEST(NodeTest, BoundingBoxHonoursAnchorAndScale) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0});
    n->setPosition(100, 100);
    n->setScale(0.5f);
    EXPECT_EQ(n->getBoundingBox(), (Rect{90, 100, 20, 10}));
}

}  // namespace
}  // namespace ld
