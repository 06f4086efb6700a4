// Tree shape, release of hand-built trees, and the compiled program, point by point and over
// blocks of points, against the tree walk.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "parser/functions.h"
#include "parser/lists.h"
#include "parser/parser.h"
#include "parser/program.h"
#include "parser/tree.h"
#include "tests/common/engine_paths.h"

namespace {

class Tree : public testing::Test {
protected:
    void SetUp() override { RESETPARSER(); }
    void TearDown() override { RESETPARSER(); }
};

// Gives nullptr when the item carries another node type, so a mismatch between KIND and node
// cannot be read as the wrong type.
template <class T> T *Node(const TITEM *item) { return dynamic_cast<T *>(item->NODE); }

// DOWN leads from a bracket to its first term, from a term to its first factor and from a factor
// to its first part; NEXT links neighbours on one level. START and ENDE are character positions
// counted from 1, both included: the term 2*X^2 runs from 1 to 5.
TEST_F(Tree, ShapeOfExample)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("2*X^2-SIN(X)", h), 0);
    const TITEM *root = FINDFUNCTION(h);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->KIND, KIND_BRACKET);
    EXPECT_EQ(root->NEXT, nullptr);
    auto *b = Node<TBRACKET>(root);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->START, 1);
    EXPECT_EQ(b->ENDE, 12);
    EXPECT_EQ(b->DATA, 0);

    const TITEM *t1 = root->DOWN;
    ASSERT_EQ(t1->KIND, KIND_PLUSMINUS);
    auto *term1 = Node<TPLUSMINUS>(t1);
    EXPECT_EQ(term1->START, 1);
    EXPECT_EQ(term1->ENDE, 5);
    EXPECT_EQ(term1->INVERS, 0);
    const TITEM *f1 = t1->DOWN;
    ASSERT_EQ(f1->KIND, KIND_MALGET);
    EXPECT_EQ(Node<TMALGET>(f1)->INVERS, 0);
    ASSERT_EQ(f1->DOWN->KIND, KIND_ZAHL);
    EXPECT_EQ(Node<TZAHL>(f1->DOWN)->WERT, 2.0);
    EXPECT_EQ(f1->DOWN->NEXT, nullptr);
    const TITEM *f2 = f1->NEXT;
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->NEXT, nullptr);
    auto *factor2 = Node<TMALGET>(f2);
    EXPECT_EQ(factor2->START, 3);
    EXPECT_EQ(factor2->ENDE, 5);
    ASSERT_EQ(f2->DOWN->KIND, KIND_VAR);
    EXPECT_EQ(Node<TVAR>(f2->DOWN)->NAME, 'X');
    EXPECT_EQ(Node<TVAR>(f2->DOWN)->START, 3);
    EXPECT_EQ(f2->DOWN->DOWN, nullptr);
    // The exponent is the base's NEXT, so X^2 is a chain of two parts below one factor.
    ASSERT_EQ(f2->DOWN->NEXT->KIND, KIND_ZAHL);
    EXPECT_EQ(Node<TZAHL>(f2->DOWN->NEXT)->START, 5);
    EXPECT_EQ(f2->DOWN->NEXT->NEXT, nullptr);

    const TITEM *t2 = t1->NEXT;
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->NEXT, nullptr);
    auto *term2 = Node<TPLUSMINUS>(t2);
    EXPECT_EQ(term2->START, 7);
    EXPECT_EQ(term2->ENDE, 12);
    // A subtracted term is marked by INVERS; the minus at position 6 lies outside its range.
    EXPECT_EQ(term2->INVERS, 1);
    const TITEM *sinPart = t2->DOWN->DOWN;
    ASSERT_EQ(sinPart->KIND, KIND_BRACKET);
    auto *sin = Node<TBRACKET>(sinPart);
    // The bracket of a function covers the argument alone, here X at 11; name and parentheses
    // belong to the range of the term, 7 to 12.
    EXPECT_EQ(sin->START, 11);
    EXPECT_EQ(sin->ENDE, 11);
    // A function's number in the table, counted from 1; 0 is a bracket without a function, as at
    // the root.
    EXPECT_EQ(sin->DATA, 1);
    const TITEM *inner = sinPart->DOWN->DOWN->DOWN;
    ASSERT_EQ(inner->KIND, KIND_VAR);
    EXPECT_EQ(Node<TVAR>(inner)->START, 11);
}

TEST_F(Tree, LeadingSignAndPowerChain)
{
    std::int32_t h = 0;
    ASSERT_EQ(INITFUNCTION("-X^2", h), 0);
    const TITEM *term = FINDFUNCTION(h)->DOWN;
    EXPECT_EQ(term->NEXT, nullptr);
    // The sign belongs to the term and not to X, so the power comes first: for X = 3 the text
    // means -9, not 9. START lies behind the sign.
    EXPECT_EQ(Node<TPLUSMINUS>(term)->INVERS, 1);
    EXPECT_EQ(Node<TPLUSMINUS>(term)->START, 2);
    const TITEM *factor = term->DOWN;
    EXPECT_EQ(factor->NEXT, nullptr);
    EXPECT_EQ(factor->DOWN->KIND, KIND_VAR);
    EXPECT_EQ(factor->DOWN->NEXT->KIND, KIND_ZAHL);

    ASSERT_EQ(INITFUNCTION("2^3^2", h), 0);
    const TITEM *part = FINDFUNCTION(h)->DOWN->DOWN->DOWN;
    // The three numbers are neighbours in one flat chain; neither 2^3 nor 3^2 gets a subtree of
    // its own.
    int parts = 0;
    for (; part; part = part->NEXT, ++parts)
        EXPECT_EQ(part->KIND, KIND_ZAHL);
    EXPECT_EQ(parts, 3);
}

struct NumeralCase {
    const char *text;
    double value;
};

TEST_F(Tree, NumeralValues)
{
    // Compared exactly, with no tolerance. A blank between digits is skipped, and missing digits
    // count as zero, so "." and ".E5" are both 0.
    const NumeralCase cases[] = {{"1E3", 1000}, {".5", 0.5}, {".", 0}, {"5.", 5}, {"1 000", 1000},
        {"0.1", 0.1}, {"007", 7}, {"2.5E2", 250}, {".E5", 0}, {"1.E1", 10}, {"000", 0}, {"1E0", 1},
        {"1e2", 100}, {"123456789012345678901234567890", 123456789012345678901234567890.0}};
    for (const NumeralCase &c : cases) {
        std::int32_t h = 0;
        ASSERT_EQ(INITFUNCTION(c.text, h), 0) << c.text;
        const TITEM *part = FINDFUNCTION(h)->DOWN->DOWN->DOWN;
        ASSERT_EQ(part->KIND, KIND_ZAHL) << c.text;
        EXPECT_EQ(Node<TZAHL>(part)->WERT, c.value) << c.text;
        DONEFUNCTION(h);
    }
}

// Every function of the table is parsed by its name, in either case, to its number; a shorter or
// longer name the table does not hold is 110 at the name.
TEST_F(Tree, FunctionNamesGiveTheirNumbers)
{
    for (std::uint8_t n = 1; n <= parser_rules::BuiltinCount; ++n) {
        std::string name = parser_rules::Builtins[n - 1].name;
        std::string lower = name;
        for (char &c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (const std::string &text : {name + "(X)", lower + "(X)"}) {
            std::int32_t h = 0;
            ASSERT_EQ(INITFUNCTION(text, h), 0) << text;
            const TITEM *part = FINDFUNCTION(h)->DOWN->DOWN->DOWN;
            ASSERT_EQ(part->KIND, KIND_BRACKET) << text;
            EXPECT_EQ(Node<TBRACKET>(part)->DATA, n) << text;
            DONEFUNCTION(h);
        }
        // An altered name can be empty or a table entry itself, as when cutting a letter from SQRT
        // leaves SQR; such names are skipped because 110 is not due for them.
        for (const std::string &other : {name.substr(0, name.size() - 1), name + "X"}) {
            if (other.empty() || parser_rules::FunctionNumber(other) != 0)
                continue;
            std::int32_t h = 0;
            EXPECT_EQ(INITFUNCTION("1+" + other + "(X)", h), 110) << other;
            EXPECT_EQ(ERRORPOS, 3) << other;
            EXPECT_EQ(ERRORNAME, other);
        }
    }
}

// Hand-built trees: items of a kind the builder never makes.
TITEM *Item(std::uint8_t kind, TOBJECT *node, TITEM *down = nullptr)
{
    auto *item = new TITEM;
    item->KIND = kind;
    item->NODE = node;
    item->DOWN = down;
    return item;
}

TITEM *OnePartTree(TITEM *part)
{
    auto *factor = Item(KIND_MALGET, new TMALGET, part);
    auto *term = Item(KIND_PLUSMINUS, new TPLUSMINUS, factor);
    return Item(KIND_BRACKET, new TBRACKET, term);
}

TITEM *Number(double v)
{
    auto *n = new TZAHL;
    n->WERT = v;
    n->START = 1;
    return Item(KIND_ZAHL, n);
}

TEST_F(Tree, FunctionNumberBeyondTheTableIs111)
{
    auto *bracket = new TBRACKET;
    // The parser refuses unknown names with 110, so a number past the table has to be planted by
    // hand.
    bracket->DATA = parser_rules::BuiltinCount + 1;
    TITEM *innerTerm =
        Item(KIND_PLUSMINUS, new TPLUSMINUS, Item(KIND_MALGET, new TMALGET, Number(1)));
    TITEM *root = OnePartTree(Item(KIND_BRACKET, bracket, innerTerm));
    ERRORCODE = 0;
    EXPECT_EQ(RenderTree(root), 0.0);
    EXPECT_EQ(ERRORCODE, 111);
    TPROGRAM program;
    EXPECT_FALSE(program.COMPILE(root)) << "left to the walk";
    ERRORCODE = 0;
    ReleaseTree(root);
    EXPECT_EQ(ERRORCODE, 0);
}

TEST_F(Tree, UnexpectedKindInPowerChainIs115)
{
    // A factor item stands where a part belongs and carries a number node; the result depends on
    // KIND, not on the node's type.
    TITEM *root = OnePartTree(Item(KIND_MALGET, new TZAHL));
    ERRORCODE = 0;
    EXPECT_EQ(RenderTree(root), 0.0);
    EXPECT_EQ(ERRORCODE, 115);
    TPROGRAM program;
    EXPECT_FALSE(program.COMPILE(root)) << "left to the walk";
    // Release reports the kind and still frees the node it carries.
    ERRORCODE = 0;
    ReleaseTree(root);
    EXPECT_EQ(ERRORCODE, 115);
}

// The compiled program must give the walk's result, code and position for every text and point,
// point by point and over blocks.
void ExpectSameAsWalk(const std::string &text, const double *xs, int n,
    const std::vector<double> *blockValues = nullptr)
{
    std::int32_t h = 0;
    // Random texts may be invalid and then leave nothing to compare. The caller must have defined
    // X, or SETVAR would refuse each point with 101.
    if (INITFUNCTION(text, h) != 0)
        return;
    // The newest function heads the list. Without a program there would be no compiled result to
    // hold against the walk.
    ASSERT_NE(FUNCTIONLIST->PROGRAM, nullptr) << text;
    for (int i = 0; i < n; ++i) {
        SETVAR('X', xs[i]);
        // An empty string means no difference. A failed ASSERT ends this call alone: the caller's
        // loop goes on, and the function stays listed until TearDown.
        ASSERT_EQ(engine_paths::CompareRenderWithWalk(h), "") << text << " at X=" << xs[i];
    }
    if (blockValues) {
        ASSERT_EQ(engine_paths::CompareBlocksWithWalk(h, 'X', *blockValues), "") << text;
    }
    DONEFUNCTION(h);
}

// Both zeros are here because 1/X tells them apart in floating point; the negative points leave
// the domain of LN and SQRT, and X*X overflows at 1e308.
const double Points[] = {
    -6, -2.5, -1, -0.5, -0.0, 0.0, 0.5, 1, 1.5707963267948966, 2, 3, 6, 1e308, -1e308};

// More than two blocks: the points above, a grid over [-6, 6] through 0, -1 and 1, and the points
// again, so that faults fall at every place of a block.
std::vector<double> BlockPoints()
{
    std::vector<double> v(std::begin(Points), std::end(Points));
    // The last index, 2*BLOCKSIZE + 24, is even, so the middle one gives -6 + 12/2 = 0 exactly.
    const int grid = 2 * static_cast<int>(BLOCKSIZE) + 25; // 12 / (grid - 1) hits -1, 0 and 1
    for (int k = 0; k < grid; ++k)
        v.push_back(-6.0 + 12.0 * k / (grid - 1));
    // The first copy starts at index 0, this one at 14 + 2*BLOCKSIZE + 25, which is 39 places past
    // a block boundary.
    v.insert(v.end(), std::begin(Points), std::end(Points));
    return v;
}

TEST_F(Tree, CompiledMatchesWalkOnChosenTexts)
{
    DEFINEVAR('X', 0);
    DEFINEVAR('T', 0.5);
    // Many texts make a zero with a sign, as 0*(0-1) does, or divide by one. Others fail in
    // different operands at different points: SQRT(X)+1/(X-1) fails on the left for X = -1 and on
    // the right for X = 1. In LN(X)^(1/X) both operands fail at X = 0, so the order of evaluation
    // decides which error is reported. Y is not defined, so X+Y parses but cannot be evaluated.
    const char *texts[] = {
        "2*X*X-SIN(T*X)",
        "2*X^2-SIN(T*X)",
        "SQRT(ABS(SIN(X)*COS(T*X)))+LN(1+X*X)/EXP(X/10)",
        "-X",
        "-0",
        "-(0*X)",
        "0*(0-1)",
        "X*(0*(0-1))",
        "(0*(0-1))*X",
        "1/(X*(0-1))",
        "X/(-X)",
        "(0-0)*X",
        "SIN(0*(0-1))",
        "ARCSIN(0*X)",
        "ARCSIN(X)",
        "ARCCOS(X)",
        "TAN(X)",
        "LN(X)",
        "SQRT(X)",
        "INT(X)",
        "FRAC(X)",
        "SQR(X)",
        "X^X",
        "X^(0-X)",
        "0^X",
        "X^0",
        "(X-X)^(0-1)",
        "2^(X^(0-1))",
        "X^2^3",
        "(X^2)^(X^(0-1))",
        "1/X/X*X",
        "-X+X-X",
        "X-X",
        "-X-X",
        "(-X)*(-X)",
        "ARCTAN(1/X)",
        "EXP(X*X*X)",
        "1E308*X*10",
        "X+Y",
        "T+X",
        "ABS(X)^0.5",
        "SQRT(SQRT(X))",
        "2^SQRT(X)",
        "SIN(X)^2",
        "(1/X)^2",
        "SQRT(X)+1/(X-1)",
        "1/(X-1)+SQRT(X)",
        "LN(X)^(1/X)",
        "(X-1)^(0-X)+ARCSIN(X)",
        "X^2",
        "(0-X)^2",
        "X^T^2",
        "2^X^2",
        "T^X",
        "(X-T)^2/(X+T)",
        "SIN(X)/X",
        "X/SIN(X)",
        "LN(X)/X",
        "1/LN(X)",
        "EXP(1/X)",
        "ARCSIN(X/2)/(X-1)",
        "COS(X/(X-1))/(1/X)",
        "T/TAN(X/T)",
    };
    const std::vector<double> blockPoints = BlockPoints();
    for (const char *t : texts)
        ExpectSameAsWalk(t, Points, static_cast<int>(std::size(Points)), &blockPoints);
    // (X-1) moves the critical point from 0 to 1, (X*X) overflows at the largest points, and (T)
    // stays constant along a block over X.
    for (const parser_rules::BuiltinFunction &f : parser_rules::Builtins)
        for (const char *argument : {"(X)", "(X-1)", "(X*X)", "(T)"})
            ExpectSameAsWalk(f.name + std::string(argument), Points,
                static_cast<int>(std::size(Points)), &blockPoints);
}

// The block path over T, the parameter of a parametric curve, with X fixed.
TEST_F(Tree, BlockOverTMatchesWalk)
{
    DEFINEVAR('T', 0);
    DEFINEVAR('X', 0.5);
    const std::vector<double> ts = BlockPoints();
    // Y is undefined, so X+Y*T has an error at each point; X^2 does not contain T and has to fill
    // the whole block with 0.25.
    for (const char *text : {"COS(T)", "SQRT(T)*X+1/(T-X)", "T^X-LN(T*T)", "X+Y*T", "X^2"}) {
        std::int32_t h = 0;
        ASSERT_EQ(INITFUNCTION(text, h), 0) << text;
        EXPECT_EQ(engine_paths::CompareBlocksWithWalk(h, 'T', ts), "") << text;
        DONEFUNCTION(h);
    }
}

// Random texts from the grammar, valid and not.
std::string RandomExpression(std::mt19937 &rng, int depth)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // "." is a numeral worth 0, 1E400 exceeds the range of a double, and Y is a variable the
    // calling test does not define.
    static const char *const atoms[] = {"X", "T", "0", "1", "2", "0.5", ".", "3E2", "1E400", "Y"};
    std::string s;
    int terms = 1 + pick(3);
    if (pick(4) == 0)
        s += pick(2) ? "-" : "+";
    for (int t = 0; t < terms; ++t) {
        if (t > 0)
            s += pick(2) ? "-" : "+";
        int factors = 1 + pick(3);
        for (int f = 0; f < factors; ++f) {
            if (f > 0)
                s += pick(2) ? "*" : "/";
            // Two times in three a factor is a single part; otherwise it is a power chain of 1 + 1
            // + pick(2), so two or three parts.
            int parts = 1 + (pick(3) == 0 ? 1 + pick(2) : 0);
            for (int p = 0; p < parts; ++p) {
                if (p > 0)
                    s += "^";
                if (depth > 0 && pick(3) == 0)
                    s += std::string(pick(2)
                                 ? parser_rules::Builtins[pick(parser_rules::BuiltinCount)].name
                                 : "") +
                        "(" + RandomExpression(rng, depth - 1) + ")";
                else
                    s += atoms[pick(static_cast<int>(std::size(atoms)))];
            }
        }
    }
    return s;
}

TEST_F(Tree, CompiledMatchesWalkOnRandomTexts)
{
    DEFINEVAR('X', 0);
    DEFINEVAR('T', 0.5);
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(20261223);
    const std::vector<double> blockPoints = BlockPoints();
    // Every third text, 1000 in all, also runs over the long list of block points; the others are
    // compared only at the 14 single points.
    for (int i = 0; i < 3000; ++i)
        ExpectSameAsWalk(RandomExpression(rng, 3), Points, static_cast<int>(std::size(Points)),
            i % 3 == 0 ? &blockPoints : nullptr);
}

} // namespace
