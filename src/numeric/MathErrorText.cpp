/*
 * Maps arithmetic faults to fixed Portuguese messages. The exception overload finds the kind by
 * testing the dynamic type and takes its text from the enum overload, so both give the same string
 * objects. These are function-local statics, built on first use, so callers may hold the returned
 * reference or pointer until the program's static objects are destroyed.
 */
#include "numeric/MathErrorText.h"
#include "platform/Exceptions.h"

#include <array>

const std::string& MensagemErroMat(MathError kind)
{
    // The order must follow MathError, whose value is the index: Overflow is 2 and picks the third
    // text.
    static const std::array<std::string, 8> texts = {
        "Inválido Argumento de Função.",
        "Operação Inválida. Tipo raiz quadrada de números negativos.",
        "Erro de OverFlow, número muito grande.",
        "Erro de UnderFlow, número muito pequeno.",
        "Divisão por Zero.",
        "Divisão Inteira por Zero.",
        "Número Inteiro fora da Faixa.",
        "Erro de OverFlow, número inteiro muito grande.",
    };
    return texts[static_cast<size_t>(kind)];
}

const std::string* MensagemErroMat(const std::exception& e)
{
    auto text = [](MathError k) { return &MensagemErroMat(k); };
    // The first matching class decides the text.
    if (dynamic_cast<const EInvalidArgument*>(&e)) return text(MathError::InvalidArgument);
    if (dynamic_cast<const EInvalidOp*>(&e)) return text(MathError::InvalidOp);
    if (dynamic_cast<const EOverflow*>(&e)) return text(MathError::Overflow);
    if (dynamic_cast<const EUnderflow*>(&e)) return text(MathError::Underflow);
    if (dynamic_cast<const EZeroDivide*>(&e)) return text(MathError::ZeroDivide);
    if (dynamic_cast<const EDivByZero*>(&e)) return text(MathError::DivByZero);
    if (dynamic_cast<const ERangeError*>(&e)) return text(MathError::RangeError);
    if (dynamic_cast<const EIntOverflow*>(&e)) return text(MathError::IntOverflow);
    return nullptr;
}

const std::string& OutOfMemoryMessage()
{
    static const std::string text = "Memória insuficiente para concluir a operação.";
    return text;
}
