// One accounting statement of a standard-plan copy: its short name (the suffix of its plan
// columns), how the copy takes it (0 none, 1 the source's own, 2 a new copy of its structure),
// the source's statement code and the code of its copy.
#pragma once

#include <QString>

#include <utility>

class TnDemonstContabil
{
public:
    explicit TnDemonstContabil(QString demonstrativo) : FDemonstrativo(std::move(demonstrativo)) {}

    const QString& Demonstrativo() const { return FDemonstrativo; }
    int Tipo() const { return FTipo; }
    void SetTipo(int v) { FTipo = v; }
    int Codigo() const { return FCodigo; }
    void SetCodigo(int v) { FCodigo = v; }
    int CodigoNovo() const { return FCodigoNovo; }
    void SetCodigoNovo(int v) { FCodigoNovo = v; }

private:
    QString FDemonstrativo;
    int FTipo = 0;
    int FCodigo = 0;
    int FCodigoNovo = 0;
};
