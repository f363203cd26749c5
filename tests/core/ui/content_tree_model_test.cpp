/*
 * Tests ContentTreeModel, the Qt item model shown over a ContentTree, using QtTest. Before each
 * slot, init builds a fresh tree, a model over it, and a QAbstractItemModelTester. The tester
 * checks every signal the model sends, so a wrong notification fails the running slot. The slots
 * change the tree directly and compare the model's rows, through modelShape, with the tree's own
 * order. They also keep persistent indexes and check that each one still names its node. Further
 * slots cover display roles and pictures, the rules for accepting drops, and the 42 tree pictures.
 */
#include "core/ui/content_tree_model.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "core/tree_moves.h"
#include "core/ui/tree_pictures.h"
#include "text/sjis.h"

namespace corvinel::core::ui {
namespace {

// The image index follows the kind, so the decoration test can expect kTopicImage for a topic.
TTopicItem item(const char* name, TopicKind kind) {
    TTopicItem record;
    record.Name = text::SjisText(name);
    record.Kind = kind;
    record.ImageIndex = kind == kHeader ? kHeaderImage : kTopicImage;
    return record;
}

// "name" of every row in the model, indented by depth, as the view sees it.
QString modelShape(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QString out;
    // Rows are walked depth first and each name gets one dot per level. For example, header H with
    // child a, then b and c at the top, gives "H .a b c ".
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        out += QString(depth, '.') + index.data().toString() + ' ';
        out += modelShape(model, index, depth + 1);
    }
    return out;
}

// Writes the tree's own order in the same format as modelShape, so the two strings can be compared
// directly.
QString treeShape(const ContentTree& tree) {
    QString out;
    tree.forEachWithLevel([&out](const TreeNode& node, int level) {
        out += QString(level, '.') + QString::fromStdString(node.text().bytes()) + ' ';
    });
    return out;
}

}  // namespace

class ContentTreeModelTest final : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test slot. With QtTest reporting, an inconsistency the tester finds fails
    // the current slot.
    void init() {
        m_tree = std::make_unique<ContentTree>();
        m_model = std::make_unique<ContentTreeModel>(*m_tree);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Destroys in reverse order of use: the tester watches the model, and the model refers to the
    // tree.
    void cleanup() {
        m_tester.reset();
        m_model.reset();
        m_tree.reset();
    }

    // Every kind of change made in the logic tree shows in the model at once,
    // and Qt's own model checker finds each notification consistent.
    void followsEveryChangeOfTheTree() {
        TreeNode& head = m_tree->appendChild(nullptr, item("H", kHeader));
        TreeNode& a = m_tree->appendChild(&head, item("a", kTopic));
        TreeNode& b = m_tree->appendChild(nullptr, item("b", kTopic));
        TreeNode& c = m_tree->appendChild(nullptr, item("c", kTopic));
        QCOMPARE(modelShape(*m_model), QString("H .a b c "));

        // ContentTree::move takes the row the node should end at. Starting from H b c, moving b to
        // 2 gives H c b.
        expectPersistentIndexesFollow([&] { m_tree->move(b, nullptr, 2); });  // down, same parent
        expectPersistentIndexesFollow([&] { m_tree->move(b, nullptr, 1); });  // and back up
        expectPersistentIndexesFollow([&] { m_tree->move(b, nullptr, 2); });
        expectPersistentIndexesFollow([&] { m_tree->move(c, &head, 0); });    // into another parent
        expectPersistentIndexesFollow([&] { m_tree->move(a, nullptr, 0); });  // out to the roots
        QCOMPARE(modelShape(*m_model), treeShape(*m_tree));
        QCOMPARE(modelShape(*m_model), QString("a H .c b "));

        // Dropping H onto topic b puts it directly before b, where it already is, so the shape
        // stays the same.
        expectPersistentIndexesFollow([&] { moveBranch(*m_tree, head, b); });  // before a topic
        QCOMPARE(modelShape(*m_model), QString("a H .c b "));
        // Dropping onto a header makes the node the header's first child, before c.
        expectPersistentIndexesFollow([&] { moveBranch(*m_tree, b, head); });  // a header's first
        QCOMPARE(modelShape(*m_model), QString("a H .b .c "));

        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        m_tree->updateItem(b, [](TTopicItem& record) { record.Name = text::SjisText("renamed"); });
        // A changed record must give exactly one dataChanged, and its first argument must be b's
        // index.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().value<QModelIndex>(), m_model->indexOf(&b));

        // Removing H takes b and c with it, so their persistent indexes become invalid and are
        // skipped.
        expectPersistentIndexesFollow([&] { m_tree->remove(head); });
        QCOMPARE(modelShape(*m_model), QString("a "));

        ContentTree loaded;
        loaded.appendChild(nullptr, item("x", kHeader));
        loaded.appendChild(nullptr, item("y", kTopic));
        // Taking over another tree's nodes replaces all rows, and clear empties the model.
        m_tree->takeNodesOf(loaded);
        QCOMPARE(modelShape(*m_model), QString("x y "));
        m_tree->clear();
        QCOMPARE(m_model->rowCount(), 0);
    }

    void showsShiftJisTitlesAndRefusesRenamingInPlace() {
        TreeNode& node = m_tree->appendChild(nullptr, item("", kTopic));
        m_tree->updateItem(node, [](TTopicItem& record) {
            // The name is stored as Shift JIS bytes; the model must decode it for display and
            // accessibility.
            record.Name = text::SjisText::fromLiteral("表示ソフト");
        });
        const QModelIndex index = m_model->indexOf(&node);
        QCOMPARE(index.data().toString(), QString::fromUtf8("表示ソフト"));
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), QString::fromUtf8("表示ソフト"));
        // The title cannot be edited in the view itself.
        QVERIFY(!(m_model->flags(index) & Qt::ItemIsEditable));
        QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(),
                 QString::fromUtf8("コンテンツ"));

        int asked = -1;
        // The picture callback is handed the record's ImageIndex when the view asks for a
        // decoration.
        m_model->setPictures([&asked](int imageIndex) {
            asked = imageIndex;
            return QIcon();
        });
        index.data(Qt::DecorationRole);
        QCOMPARE(asked, kTopicImage);
    }

    // A node is dropped onto another node only, never into its own branch.
    void dropsFollowTheDragRules() {
        TreeNode& head = m_tree->appendChild(nullptr, item("H", kHeader));
        TreeNode& child = m_tree->appendChild(&head, item("child", kTopic));
        TreeNode& topic = m_tree->appendChild(nullptr, item("t", kTopic));
        const std::unique_ptr<QMimeData> headDrag(m_model->mimeData({m_model->indexOf(&head)}));
        const std::unique_ptr<QMimeData> topicDrag(m_model->mimeData({m_model->indexOf(&topic)}));
        const auto onto = [this](const TreeNode& node) { return m_model->indexOf(&node); };

        // Refused: a header dropped on itself or into its own branch, and a drop between rows (row
        // 0) rather than onto a node.
        QVERIFY(!m_model->canDropMimeData(headDrag.get(), Qt::MoveAction, -1, -1, onto(head)));
        QVERIFY(!m_model->canDropMimeData(headDrag.get(), Qt::MoveAction, -1, -1, onto(child)));
        QVERIFY(!m_model->canDropMimeData(topicDrag.get(), Qt::MoveAction, 0, 0, onto(head)));
        // Also refused: a drop on empty space, a copy action, and data the model did not produce.
        QVERIFY(!m_model->canDropMimeData(topicDrag.get(), Qt::MoveAction, -1, -1, {}));
        QVERIFY(!m_model->canDropMimeData(topicDrag.get(), Qt::CopyAction, -1, -1, onto(head)));
        QMimeData foreign;
        foreign.setText("t");
        QVERIFY(!m_model->canDropMimeData(&foreign, Qt::MoveAction, -1, -1, onto(head)));

        QSignalSpy dropped(m_model.get(), &ContentTreeModel::branchDropped);
        QVERIFY(m_model->canDropMimeData(topicDrag.get(), Qt::MoveAction, -1, -1, onto(head)));
        // The drop moves t to H's first place and emits branchDropped once with t's new index,
        // even though dropMimeData returns false.
        QVERIFY(!m_model->dropMimeData(topicDrag.get(), Qt::MoveAction, -1, -1, onto(head)));
        QCOMPARE(modelShape(*m_model), QString("H .t .child "));
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.front().front().value<QModelIndex>(), m_model->indexOf(&topic));

        // A drag whose node is gone by the time of the drop does nothing.
        m_tree->remove(topic);
        // The drag data still names the removed node, and canDropMimeData must turn it down.
        QVERIFY(!m_model->canDropMimeData(topicDrag.get(), Qt::MoveAction, -1, -1, onto(child)));
    }

    // The 42 pictures are all different and drawn on a transparent ground;
    // an index outside them shows none.
    void drawsFortyTwoDistinctTreePictures() {
        QSet<QByteArray> seen;
        for (int index = 0; index < 42; ++index) {
            // Each picture is drawn at 16 by 16, and its top-left pixel must be fully transparent.
            const QImage image = treePicture(index).pixmap(16, 16).toImage();
            QCOMPARE(image.size(), QSize(16, 16));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            // Raw pixel bytes go into a set, so 42 entries means no two pictures are the same.
            seen.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(seen.size(), 42);
        // Indexes just past either end give a null icon.
        QVERIFY(treePicture(42).isNull());
        QVERIFY(treePicture(-1).isNull());
    }

  private:
    // Runs change, then checks that a view's persistent index of every node
    // that is left still names that node at its new place: this is what a
    // wrong row in a move or removal notification would break.
    template <typename Change>
    void expectPersistentIndexesFollow(Change change) {
        // Takes a persistent index of every node before the change, paired with the node it named.
        std::vector<std::pair<const TreeNode*, QPersistentModelIndex>> held;
        m_tree->forEach([&](const TreeNode& node) {
            held.emplace_back(&node, QPersistentModelIndex(m_model->indexOf(&node)));
        });
        change();
        for (const auto& [node, index] : held) {
            if (!index.isValid()) {
                continue;  // removed with its branch
            }
            // The index must map back to the same node and equal a freshly made index, so both its
            // row and its parent were updated.
            QCOMPARE(m_model->nodeAt(index), node);
            QCOMPARE(QModelIndex(index), m_model->indexOf(node));
        }
    }

    // Built in init and dropped in cleanup, so no slot sees another's tree.
    std::unique_ptr<ContentTree> m_tree;
    std::unique_ptr<ContentTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

}  // namespace corvinel::core::ui

// The generated moc file must be included because the Q_OBJECT test class is declared in this
// source file.
QTEST_MAIN(corvinel::core::ui::ContentTreeModelTest)
#include "content_tree_model_test.moc"
