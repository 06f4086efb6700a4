// Evaluation by walking the tree: the RENDER methods, POWER and the evaluation entry.
//
// Faults are raised at the step where they occur. A step whose protection covers the fault's place
// and kind records its own position on the way out, so an outer step overwrites an inner one:
// the product step records division faults, the power step (exponent evaluation and POWER)
// negative-base and zero-power faults, the bracket step domain faults of its function.
#include "parser/functions.h"
#include "parser/rules.h"
#include "parser/tree.h"

namespace {

double RenderPart(TITEM *item)
{
    CURRENT = item->DOWN;
    switch (item->KIND) {
    case KIND_ZAHL: return static_cast<TZAHL *>(item->NODE)->RENDER();
    case KIND_VAR: return static_cast<TVAR *>(item->NODE)->RENDER();
    case KIND_BRACKET: return static_cast<TBRACKET *>(item->NODE)->RENDER();
    }
    throw EBADINITERROR();
}

} // namespace

double POWER(double base, double exponent)
{
    double result = 0.0;
    switch (parser_rules::PowerRule(base, exponent, result)) {
    case parser_rules::POWER_OK: return result;
    case parser_rules::POWER_ZERO_NEGATIVE: throw EZEROPOWER();
    case parser_rules::POWER_NEGATIVE_BASE: throw EBADBASIS();
    }
    return result;
}

double TBRACKET::RENDER()
{
    double sum = 0.0;
    const TPLUSMINUS *lastTerm = nullptr;
    for (TITEM *item = CURRENT; item && ERRORCODE == ERR_NONE; item = item->NEXT) {
        CURRENT = item->DOWN;
        auto *term = static_cast<TPLUSMINUS *>(item->NODE);
        double value = term->RENDER();
        sum = term->INVERS == 1 ? sum - value : sum + value;
        lastTerm = term;
    }
    if (DATA != 0) {
        if (DATA > parser_rules::BuiltinCount)
            throw ERENDER();
        if (!parser_rules::Builtins[DATA - 1].rule(sum, sum)) {
            if (lastTerm)
                ERRORPOS = lastTerm->START;
            throw EBADFUNCTIONCALL();
        }
    }
    return sum;
}

double TPLUSMINUS::RENDER()
{
    double product = 1.0;
    for (TITEM *item = CURRENT; item; item = item->NEXT) {
        CURRENT = item->DOWN;
        auto *factor = static_cast<TMALGET *>(item->NODE);
        double value = factor->RENDER();
        if (factor->INVERS == 0) {
            product *= value;
        } else {
            if (value == 0.0) {
                ERRORPOS = factor->START;
                throw EZERODIVIDE();
            }
            product /= value;
        }
    }
    return product;
}

double TMALGET::RENDER()
{
    TITEM *item = CURRENT;
    if (!item)
        throw EBADINITERROR();
    double value = RenderPart(item);
    while (item->NEXT && ERRORCODE == ERR_NONE) {
        item = item->NEXT;
        try {
            double exponent = RenderPart(item);
            value = POWER(value, exponent);
        } catch (const EBADBASIS &) {
            ERRORPOS = PartStart(item);
            throw;
        } catch (const EZEROPOWER &) {
            ERRORPOS = PartStart(item);
            throw;
        } catch (const EOVERFLOWERROR &) {
            ERRORPOS = PartStart(item);
            throw;
        } catch (const ERANGEERROR &) {
            ERRORPOS = PartStart(item);
            throw;
        }
    }
    return value;
}

double TVAR::RENDER() const
{
    double value = 0.0;
    std::uint8_t code = GETVAR(NAME, value);
    if (code != ERR_NONE) {
        ERRORCODE = code;
        throw ESPECIFICRENDERVARERROR();
    }
    return value;
}

double RenderTree(TITEM *root)
{
    CURRENT = root->DOWN;
    double result = 0.0;
    try {
        result = static_cast<TBRACKET *>(root->NODE)->RENDER();
    } catch (const EOVERFLOWERROR &) {
        ERRORCODE = ERR_FLOAT_OVERFLOW;
    } catch (const ERANGEERROR &) {
        ERRORCODE = ERR_OUT_OF_RANGE;
    } catch (const EBADFUNCTIONCALL &) {
        ERRORCODE = ERR_BAD_FUNCTION_CALL;
    } catch (const EBADBASIS &) {
        ERRORCODE = ERR_NEGATIVE_BASE;
    } catch (const ERENDER &) {
        ERRORCODE = ERR_CALCULATION;
    } catch (const EZEROPOWER &) {
        ERRORCODE = ERR_DIVISION_BY_ZERO;
    } catch (const EZERODIVIDE &) {
        ERRORCODE = ERR_DIVISION_BY_ZERO;
    } catch (const EBADINITERROR &) {
        ERRORCODE = ERR_INITIALISATION;
    } catch (const ESPECIFICRENDERVARERROR &) {
        // ERRORCODE as set by the variable node
    }
    return ERRORCODE == ERR_NONE ? result : 0.0;
}
