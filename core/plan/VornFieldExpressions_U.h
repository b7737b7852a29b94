// The accounting functions form rules call through EXTERNO("NAME", [args]): one object per
// library whose methods answer them, registered by name when the library starts and
// removed when it stops. VornCore, VornCoreWorkArea and VornCoreConfig each carry it.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class TnBiblioteca;

class TVornFieldExpressions
{
public:
    using Metodo = QVariant (TVornFieldExpressions::*)(const QStringList&);
    // The functions in registration order.
    static const std::vector<std::pair<QString, Metodo>>& Funcoes();

    QVariant PEGARTEMLOTECTB(const QStringList& a);
    QVariant EMPRESAINFORMALOTECTB(const QStringList& a);
    QVariant EMPRESAINFORMAORIGEM(const QStringList& a);
    QVariant HABILITARMASCARAPLANOPADRAO(const QStringList& a);
    QVariant USAPLANOPADRAO(const QStringList& a);
    QVariant HABILITARMASCARAPLANOESPEC(const QStringList& a);
    QVariant HABILITARDEMONSTCTBCONTAPLANOPADRAO(const QStringList& a);
    QVariant HABILITARDEMONSTCTBCONTAPLANOESPEC(const QStringList& a);
    QVariant UTILIZAMOEDAFUNC(const QStringList& a);
    QVariant INTERVALOPLANOPADRAOMAX(const QStringList& a);
    QVariant INCREMENTARVALOR(const QStringList& a);
    QVariant PLESPREGRAAUDCTBTEMREGISTRO(const QStringList& a);
    QVariant PEGARTIPOCONTADRE(const QStringList& a);
    QVariant TEMLCTOCTB(const QStringList& a);
    QVariant TEMPLANOESPEC(const QStringList& a);
    QVariant SUGERIRDATAINIFIMEXERC(const QStringList& a);
    QVariant FORMATAMASKCLASSIF(const QStringList& a);
    QVariant PEGARMASCARACFGEMP(const QStringList& a);
    QVariant PEGARMASCARAPLCONTASREF(const QStringList& a);
    QVariant PEGARMASCARACFGGRUPOEMPHOLD(const QStringList& a);
    QVariant PEGARMASCARADRE(const QStringList& a);
    // The plan (argument 0) is an income statement (kind 1): the levels listing applies to it.
    QVariant PEGARTIPODEMONSTRACAODRE(const QStringList& a);
    QVariant VALIDAMOEDAFUNC(const QStringList& a);
    QVariant DIFERENCAVLRCONTABILGERENCIAL(const QStringList& a);
    QVariant VALIDAMOEDAFUNCSEMDATA(const QStringList& a);
    QVariant USACENTROCUSTO(const QStringList& a);
    QVariant CLASSIFICACAOUSACENTROCUSTO(const QStringList& a);
    QVariant PEGARDESCRICAOHISTORICO(const QStringList& a);
    QVariant USAPLANOCONTASHOLDING(const QStringList& a);
    QVariant PEGARTIPOEXPLORACAO(const QStringList& a);
    QVariant PEGARTOTALPERCENTUALRATEADO(const QStringList& a);
    QVariant BUSCARTIPOPESQUISA(const QStringList& a);
};

namespace VornFieldExpressions {
// Registers every function with the host registry under the library's name.
void Registrar(const QString& biblioteca);
// Removes that library's registrations and frees its instance.
void Desregistrar(const QString& biblioteca);
// Adds the unit to a library frame (start-up registers, finalization removes).
void AdicionarUnidade(TnBiblioteca& biblioteca);
} // namespace VornFieldExpressions
