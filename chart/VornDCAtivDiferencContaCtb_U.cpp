// Lookup of the activities an account may take on an entry's date.
#include "chart/VornDCAtivDiferencContaCtb_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/product/NFiltroIgualdades_U.h"

namespace {
const QStringList kNumericos{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB"), QStringLiteral("CODIGOATIVDIF")};
const QStringList kTextos{QStringLiteral("DATALCTOCTB"), QStringLiteral("DESCRATIVDIF")};
// the date an absent or unreadable date part stands for
const QDate kDataZero(1899, 12, 30);

QDate LerData(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return kDataZero;
}
} // namespace

TVornDCAtivDiferencContaCtb::TVornDCAtivDiferencContaCtb()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("ATIVDIFERENC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOATIVDIF");
    d.caption = QStringLiteral("Atividades");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // opened empty: rows come from FetchRegistros only
    d.select = QStringLiteral("select t_t.CODIGOEMPRESA, t_t.CODIGOATIVDIF, t_t.DESCRATIVDIF, cast(0 as bigint) as CONTACTB, "
                              "cast('' as varchar(100)) as DATALCTOCTB from ATIVDIFERENC t_t where 1 = 0");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOATIVDIF"), ftLargeint, 0, QStringLiteral("Atividade")),
        TnCampoCadastro(QStringLiteral("DESCRATIVDIF"), ftString, 100, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint, 0, QStringLiteral("Conta")).Oculto().NaoGravar(),
        TnCampoCadastro(QStringLiteral("DATALCTOCTB"), ftString, 100).Oculto().NaoGravar(),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades\\000 Consulta");
    d.menu.caption = QStringLiteral("Atividades");
    d.menu.indice = 10;
}

void TVornDCAtivDiferencContaCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}

int TVornDCAtivDiferencContaCtb::FetchRegistros(const QString& filtro, const QString&, int pular, int quantidade)
{
    if (filtro.trimmed().isEmpty()) {
        if (nClientDataSet->Active())
            nClientDataSet->EmptyDataSet();
        return 0;
    }
    int empresa = 0;
    qint64 conta = 0;
    QDate data = kDataZero;
    for (const Nutilproduto::TnIgualdade& p : Nutilproduto::LerFiltroIgualdades(filtro, kNumericos, kTextos)) {
        if (p.campo == QLatin1String("CODIGOEMPRESA"))
            empresa = int(p.valor.toLongLong());
        else if (p.campo == QLatin1String("CONTACTB"))
            conta = p.valor.toLongLong();
        else if (p.campo == QLatin1String("DATALCTOCTB"))
            data = LerData(p.valor.toString());
    }
    return Listar(empresa, conta, data, pular, quantidade);
}

int TVornDCAtivDiferencContaCtb::Listar(int empresa, qint64 conta, const QDate& data, int pular, int quantidade)
{
    if (!nClientDataSet->Active())
        Abrir();
    TnClientDataSet* ds = nClientDataSet.get();
    ds->SetIndexFieldNames(QString());
    ds->EmptyDataSet();
    if (empresa <= 0)
        return 0;
    const QString sql = QStringLiteral(
        "SELECT T_T.CODIGOEMPRESA, T_T.CODIGOATIVDIF, T_T.DESCRATIVDIF, T_T.DATAINICIAL, T_T.DATAFINAL, R.CONTACTB "
        "FROM ATIVDIFERENC T_T LEFT JOIN ATIVDIFERENCPLESPECRATEIO R "
        "ON R.CODIGOEMPRESA = T_T.CODIGOEMPRESA AND R.CODIGOATIVDIF = T_T.CODIGOATIVDIF "
        "WHERE T_T.CODIGOEMPRESA = :pEmpresa AND R.CONTACTB = :pConta "
        "AND T_T.DATAINICIAL <= :pADataLctoCtb AND T_T.DATAFINAL >= :pADataLctoCtb "
        "ORDER BY T_T.CODIGOATIVDIF");
    auto cursor = ConexaoHost().ExecuteQuery(sql, QVariantMap{{QStringLiteral("pEmpresa"), empresa},
                                                              {QStringLiteral("pConta"), conta},
                                                              {QStringLiteral("pADataLctoCtb"), data}});
    const bool log = ds->LogChanges();
    ds->SetLogChanges(false);
    int lidas = 0, listadas = 0;
    try {
        while (cursor->Next()) {
            if (lidas++ < pular)
                continue;
            if (quantidade > 0 && listadas >= quantidade)
                break;
            ds->Append();
            ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(cursor->Value(0));
            ds->FieldByName(QStringLiteral("CODIGOATIVDIF"))->SetValue(cursor->Value(1));
            ds->FieldByName(QStringLiteral("DESCRATIVDIF"))->SetValue(cursor->Value(2));
            ds->FieldByName(QStringLiteral("CONTACTB"))->SetValue(cursor->Value(5));
            ds->Post();
            ++listadas;
        }
    } catch (...) {
        if (ds->State() == dsInsert)
            ds->Cancel();
        ds->SetLogChanges(log);
        throw;
    }
    ds->SetLogChanges(log);
    ds->SetIndexFieldNames(QStringLiteral("DESCRATIVDIF;CODIGOATIVDIF"));
    ds->First();
    return listadas;
}
