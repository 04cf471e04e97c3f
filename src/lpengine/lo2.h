// Preparation of a model for solving, and the basis kept as text on the
// hidden basis page.
#pragma once
#include "lpengine/lo1.h"

#include <string>

class tlp2 : public tlp1 {
public:
    using tlp1::tlp1;

    // Turns the model as read or built into the form the simplex works on:
    // SOS2 sets become rows, default lower bounds, bound check, a logical
    // column per row in the basis positions, the objective row last, the work
    // vectors, the perturbed right-hand sides and the inverse of the slack
    // basis. False when the reinversion failed (the model is then released).
    [[nodiscard]] bool PreparaModelo();

    // Writes the basis to the page Memo8: the title, " X name" for the basic
    // columns, " U name" for those at their upper bound, "ENDATA".
    void SalvaBase(bool anota);
    // Reads the basis back from Memo8 and reinverts; false when the
    // reinversion failed.
    [[nodiscard]] bool CarregaBase(const std::string& nome);

    // The three readers of the model text on the page Memo9: relaxed MPSX
    // (blank-separated words), fixed-field MPSX and the LP text. Each empties
    // the model first; an error in the text shows its message, empties the
    // model again and leaves ModeloCarregado clear.
    void LeFormatoMPSX();
    void LeFormatoMPSXCompleto();
    void LeFormatoLP();

protected:
    // The next line of the model text that is neither empty nor a comment
    // ("*" first), cut to 255 characters; the empty text at the end.
    std::string ProximaLinhaModelo(const PageFile& file, int32_t& line);

private:
    friend struct ModelReader;
    void ExpandeConjuntosSOS2();
    void VerificaLimites();
    void DimensionaArquivoEta();
};
