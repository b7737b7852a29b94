// Previous-classification writer.
#include "chart/VornGerarPlanoEspecPlanoAnterior_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <algorithm>

namespace {
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
}

void TVornGerarPlanoEspecPlanoAnterior::CarregarSaldos(const TRecContaCtb& r)
{
    const QString chave = QStringLiteral("%1;%2").arg(r.CodigoEmpresa).arg(r.CodigoEstab);
    if (chave == m_chaveSaldos)
        return;
    m_chaveSaldos = chave;
    m_saldos.clear();
    // the balance engine lives in the posting library: without it the movement is unknown (0)
    if (!Nutilform::ClasseRegistrada(kMotor))
        return;
    std::unique_ptr<TnDMPowerParam> motor(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotor));
    if (!motor)
        return;
    QDate inicio = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("DATAINICIALEXERC"),
                                            QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), r.CodigoEmpresa}})
                       .toDate();
    if (!inicio.isValid())
        inicio = QDate(1899, 12, 30);
    const QDate hoje = QDate::currentDate();
    const QDate fim = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
    motor->LimparParamsINI();
    motor->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(r.CodigoEmpresa));
    motor->npqPowerParam.Param(QStringLiteral("pCodigoEstab")).SetValue(QString::number(r.CodigoEstab));
    motor->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetValue(inicio.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy")));
    motor->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(fim.toString(QStringLiteral("dd/MM/yyyy")));
    if (TnParam* p = motor->npqPowerParam.VerificaParametro(QStringLiteral("pConsiderarFiltroLctoCtb")))
        p->SetValue(QStringLiteral("1"));
    if (TnParam* p = motor->npqPowerParam.VerificaParametro(QStringLiteral("pValidarPeriodoIFRS")))
        p->SetValue(QStringLiteral("0"));
    motor->Executar();
    TnClientDataSet* ds = motor->nClientDataSet.get();
    TField* conta = ds->FindField(QStringLiteral("CONTACTB"));
    TField* deb = ds->FindField(QStringLiteral("DEBITO"));
    TField* cred = ds->FindField(QStringLiteral("CREDITO"));
    if (!conta || !deb || !cred)
        return;
    for (ds->First(); !ds->Eof(); ds->Next())
        m_saldos.insert(conta->AsLargeInt(), {deb->AsDecimal(), cred->AsDecimal()});
}

void TVornGerarPlanoEspecPlanoAnterior::Executar()
{
    std::vector<TRecContaCtb> contas;
    for (const TRecContaCtb& r : FLstDadosConta)
        contas.push_back(r);
    FLstDadosConta.clear();
    // records of one company and branch together
    std::stable_sort(contas.begin(), contas.end(), [](const TRecContaCtb& a, const TRecContaCtb& b) {
        return std::pair(a.CodigoEmpresa, a.CodigoEstab) < std::pair(b.CodigoEmpresa, b.CodigoEstab);
    });
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        QHash<QString, int> sequencias;
        const QDate hoje = QDate::currentDate();
        const QDate fimMes(hoje.year(), hoje.month(), hoje.daysInMonth());
        for (const TRecContaCtb& r : contas) {
            if (r.ClassifConta.trimmed().isEmpty() || r.DescrContaAnterior.trimmed().isEmpty())
                continue;
            CarregarSaldos(r);
            const auto saldo = m_saldos.value(r.ContaCtb, {Decimal(), Decimal()});
            const Decimal deb = saldo.first, cred = saldo.second;
            const int natureza = deb > cred ? 1 : cred > deb ? -1 : r.NaturSaldo;
            const Decimal valor = deb > cred ? deb - cred : cred - deb;
            const QString chave = QStringLiteral("%1;%2;%3").arg(r.CodigoEmpresa).arg(r.CodigoEstab).arg(r.ContaCtb);
            int seq = sequencias.value(chave, 0);
            if (seq == 0)
                seq = int(PegarProximoCodigo(QStringLiteral("PLANOESPECPLANOANTERIOR"), QStringLiteral("SEQUENCIA"),
                                             QStringLiteral("CODIGOEMPRESA = :e and CODIGOESTAB = :b and CONTACTB = :c"), 1,
                                             std::nullopt, 1,
                                             {{QStringLiteral("e"), r.CodigoEmpresa}, {QStringLiteral("b"), r.CodigoEstab},
                                              {QStringLiteral("c"), r.ContaCtb}}));
            else
                ++seq;
            sequencias.insert(chave, seq);
            con.ExecuteDirect(QStringLiteral("insert into PLANOESPECPLANOANTERIOR (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, "
                                             "SEQUENCIA, CLASSIFCONTAANTERIOR, CONTACTBANTERIOR, DESCRCONTAANTERIOR, "
                                             "DATASALDO, NATURSALDO, VALORSALDO) values (:e, :b, :c, :s, :cl, :ca, :d, "
                                             ":dt, :n, :v)"),
                              {{QStringLiteral("e"), r.CodigoEmpresa}, {QStringLiteral("b"), r.CodigoEstab},
                               {QStringLiteral("c"), r.ContaCtb}, {QStringLiteral("s"), seq},
                               {QStringLiteral("cl"), r.ClassifConta}, {QStringLiteral("ca"), QString::number(r.ContaCtb)},
                               {QStringLiteral("d"), r.DescrContaAnterior}, {QStringLiteral("dt"), fimMes},
                               {QStringLiteral("n"), natureza}, {QStringLiteral("v"), QVariant::fromValue(valor)}});
        }
        con.Commit(1);
    } catch (const Exception& e) {
        con.RollBack(1);
        throw Exception(QStringLiteral("Ocorreu um erro ao realizar a gravação do histórico de alteração: ") + e.Message());
    } catch (...) {
        con.RollBack(1);
        throw;
    }
}
