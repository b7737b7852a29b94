// The closing process: parameters, checks, confirmation and the transaction of the run.
#include "core/processing/VornDPZeramentoLctoCtb_U.h"

#include "core/processing/VornZeramentoLctoCtbMoedaNacional_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

namespace {

// The same keys register the parameters in the constructor, read them back in ValidarDado and tie
// each EnParam error to its parameter, so a key changed here changes in all three places.
const QString kDataBase = QStringLiteral("pDataBase");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kCompl = QStringLiteral("pComplHistCtb");
const QString kTipoSaldo = QStringLiteral("pTipoSaldoCtb");
const QString kMoedaFuncional = QStringLiteral("pMoedaFuncional");

using VornZeramento::MensagemDe;

} // namespace

TVornDPZeramentoLctoCtb::TVornDPZeramentoLctoCtb()
{
    CaptionProcesso = QStringLiteral("Zeramento dos Saldos Contábeis");
    Menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Menu.caption = QStringLiteral("Zeramento dos Saldos Contábeis");
    using T = TnTipoParam;
    // Companies are required, but branches are not, so an empty branch list is valid input and
    // reaches the closing as an empty string.
    npqPowerParam.Add({
        TnDefParam(kDataBase, QStringLiteral("Data base"), T::Data).Requerido(),
        TnDefParam(kEmpresa, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao().Requerido(),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
        TnDefParam(kCompl, QStringLiteral("Complemento para Histórico"), T::Texto)
            .Hint(QStringLiteral("Informe um complemento para o histórico contábil dos lançamentos de transferência")),
        TnDefParam(kTipoSaldo, QStringLiteral("Tipo Saldo"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Societário=0;Fiscal=1;Fiscal/Societário=2")).Requerido()
            .Hint(QStringLiteral("Selecione o tipo do saldo contábil a calcular")),
        TnDefParam(kMoedaFuncional, QStringLiteral("Moeda Funcional"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido()
            .Hint(QStringLiteral("Informe se deseja efetuar o zeramento para moeda funcional")),
    });
    SetMsgTreeExibir(true);
}

// Defined here rather than in the header because the unique_ptr member can only destroy
// TVornZeramentoLctoCtbBase where that type is complete; the header merely forward-declares it.
TVornDPZeramentoLctoCtb::~TVornDPZeramentoLctoCtb() = default;

// Copies the parameters into the fields that Executar later hands to the closing, then rejects bad
// input by throwing EnParam, before any transaction is open.
void TVornDPZeramentoLctoCtb::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    FEmpresas = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    FCodigoEstab = npqPowerParam.Param(kEstab).GetAsString().trimmed();
    FDataBase = npqPowerParam.Param(kDataBase).GetAsDate();
    FComplHistCtb = npqPowerParam.Param(kCompl).GetAsString().trimmed();
    bool ok = false;
    // Text that is not a number falls back to 0, the "Societário" item; "2" gives 2,
    // "Fiscal/Societário".
    FTipoSaldoCtb = npqPowerParam.Param(kTipoSaldo).GetAsString().trimmed().toInt(&ok);
    if (!ok)
        FTipoSaldoCtb = 0;
    FMoedaFuncional = npqPowerParam.Param(kMoedaFuncional).GetAsString().trimmed().toInt() == 1;
    if (!FDataBase.isValid())
        throw EnParam(kDataBase, QStringLiteral("Data Base inválida!"));
    // Comes after the validity test, so the filter check only ever receives a real date.
    if (Vornsfuncoes_u::FiltroLctoCtbAtivo(FDataBase))
        throw EnParam(kDataBase, Woconsts::VornSFiltroLctoCtbAtivoDesativar());
    // Refusing this option here is what lets Executar create the national-currency closing without
    // testing the flag.
    if (FMoedaFuncional)
        throw EnParam(kMoedaFuncional, QStringLiteral("O zeramento em moeda funcional não está disponível nesta versão. "
                                                      "Informe \"Não\" em Moeda Funcional."));
}

void TVornDPZeramentoLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    // The answer is compared with 0, the position of "Sim" in the button list; any other result
    // leaves before the transaction starts.
    if (nMessageDlg(Woconsts::VornSExecutarZeramentoCtb(), TnTipoDlg::Informacao, {QStringLiteral("Sim"), QStringLiteral("Não")},
                    1)
        != 0)
        return;
    TnDMConexao& con = ConexaoHost();
    // Started outside the try block, so a failure to start does not lead to a rollback.
    con.StartTransaction(1, true);
    try {
        FZeramento = std::make_unique<TVornZeramentoLctoCtbMoedaNacional>();
        TVornZeramentoLctoCtbBase& z = *FZeramento;
        z.SetEmpresas(FEmpresas);
        z.SetCodigoEstab(FCodigoEstab);
        z.SetDataBase(FDataBase);
        z.SetComplHistCtb(FComplHistCtb);
        z.SetTipoSaldoCtb(FTipoSaldoCtb);
        z.SetMsgTreeLista(GetMsgTreeLista());
        z.SetProgresso(CriarProgresso());
        struct Libera
        {
            // Holds a reference to the member itself, so FZeramento is emptied when the try block
            // is left: after the commit on success, or before the handler rolls back on an
            // exception.
            std::unique_ptr<TVornZeramentoLctoCtbBase>& z;
            ~Libera() { z.reset(); }
        } libera{FZeramento};
        z.Executar();
        // Inside the try block, so a failed commit is also rolled back and reported.
        con.Commit(1);
    } catch (const std::exception& e) {
        // An error in the rollback is swallowed so that the user still gets the message of the
        // failure that caused it.
        try {
            con.RollBack(1);
        } catch (...) {
        }
        throw Exception(QStringLiteral("Problema ao gravar os registros no Banco de Dados! Mensagem original: ") + MensagemDe(e));
    }
}
