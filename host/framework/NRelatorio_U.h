// Reports: what processes and registers print (ShowReport with a template name and name/value
// pairs), the templates each subsystem registers (title, columns bound to fields, groups,
// totals, notes, an optional data process), and the destination installed by the program
// (preview on the desktop, a file in batch runs, a recorder in tests). Widget-free.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TnrwReport;

// A column of a template: the field it shows, its caption and display format (the field's own
// when empty), width in characters (0 = from the field), and whether it is totalled.
struct TnColunaRelatorio
{
    QString campo;
    QString caption;
    QString formato;
    int largura = 0;
    bool totalizar = false;
};

struct TnModeloRelatorio
{
    QString nome;                   // "VornRRConferenciaLanc"
    QString titulo;
    bool paisagem = false;
    std::vector<TnColunaRelatorio> colunas;   // empty: the visible fields of the dataset
    QString campoGrupo;             // rows grouped while this field keeps its value
    QString textoGrupo;             // group header, "%s" = the field's shown text
    bool totaisGrupo = false;       // totals of the totalled columns after each group
    QString resumo;                 // text after the last row
    QString notas;                  // rich text (HTML) printed after the summary
    QString processo;               // data process class run with the pairs (its nClientDataSet printed)
    TnMenuClasse menu;              // menu entry "act" + name (no caption = none)
};

using TnParesRelatorio = std::vector<std::pair<QString, QString>>;

// One report to print, as the destination receives it.
struct TnPedidoRelatorio
{
    QString modelo;
    TnParesRelatorio pares;                    // in call order
    int modo = 1;                              // 1 graphic, 2 text
    std::shared_ptr<TnModeloRelatorio> definicao;   // the template, or the plain listing's
    bool listagemSimples = false;
    std::shared_ptr<TnClientDataSet> dados;    // rows copied at the call (may be null)
    TnrwReport* report = nullptr;              // progress and cancel
    QString empresa;                           // header
    QString periodo;
    QDateTime emissao;
    // Value of a pair; a name given twice reads as its last value.
    QString Valor(const QString& nome) const;
    bool Tem(const QString& nome) const;
};

class IServicoRelatorio
{
public:
    virtual ~IServicoRelatorio() = default;
    virtual void Imprimir(TnPedidoRelatorio& pedido) = 0;
};

// Records every call: the batch destination and what tests read.
class TnServicoRelatorioGravador : public IServicoRelatorio
{
public:
    void Imprimir(TnPedidoRelatorio& pedido) override { Pedidos.push_back(pedido); }
    std::vector<TnPedidoRelatorio> Pedidos;
};

// The installed destination (a recorder until one is installed); answers the previous one.
IServicoRelatorio& ServicoRelatorio();
std::shared_ptr<IServicoRelatorio> SetServicoRelatorio(std::shared_ptr<IServicoRelatorio> servico);

namespace Nutilrelatorio {
void RegistrarModelo(const TnModeloRelatorio& modelo);
void RemoverModelo(const QString& nome);
// nullptr for an unregistered name.
std::shared_ptr<TnModeloRelatorio> Modelo(const QString& nome);
QStringList Modelos();
// The plain listing of a dataset (visible fields, captions) under a title.
std::shared_ptr<TnModeloRelatorio> ListagemSimples(const TnClientDataSet& ds, const QString& titulo);
// The header pairs (pCodigoEmpresa, pDataInicial, pDataFinal, pDataBase) of the process that owns `dm`
// (or is it), for a result printed from its form; empty when there is none.
TnParesRelatorio ParesCabecalho(const TnDM* dm);
// Builds the request of a call (pairs, dataset copied, data process run, header texts) without
// sending it anywhere.
TnPedidoRelatorio MontarPedido(const QString& modelo, const TnParesRelatorio& pares,
                               const QString& handleReport = QString());
// Menu actions "act" + name of the templates that declare a menu entry.
void GerarAcoesModelos(TnActionList& lista);
// The "Relatórios" of a form: lists the class's templates (a question when several), asks
// "Informe o Modo de Impressão..." and prints the dataset. False when cancelled.
bool ImprimirRelatoriosDoForm(TnDM& dm, TnClientDataSet* ds);
} // namespace Nutilrelatorio

// Prints a template with the name/value pairs through the installed destination. A name no
// module registers prints the plain listing of the rows given (pClientRefer or pDados): titled
// by the pair "Titulo" (else the name), with the fields of the pair "Colunas" (";"-list; else
// the visible ones) that hold a value in some row.
void ShowReport(const QString& modelo, const TnParesRelatorio& pares);
